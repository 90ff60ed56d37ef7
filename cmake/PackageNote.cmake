# The package metadata note of ELF files (section ".note.package", owner "FDO"): the linker
# writes the given JSON into the executable, and GetFileVersionStr reads its "version" back.
# Elsewhere (Windows) the version resource plays that part and these functions do nothing.

# korvanta_package_metadata(TARGET JSON): the note with exactly this JSON text.
function(korvanta_package_metadata target json)
  if(WIN32 OR APPLE)
    return()
  endif()
  # -Xlinker keeps the commas of the JSON whole (-Wl, would split there); the single quotes
  # keep its double quotes through CMake's shell escaping.
  target_link_options(${target} PRIVATE "SHELL:-Xlinker '--package-metadata=${json}'")
endfunction()

# korvanta_package_note(TARGET [VERSION v]): the note of the Korvanta package, by default with
# the project's version.
function(korvanta_package_note target)
  cmake_parse_arguments(arg "" "VERSION" "" ${ARGN})
  if(NOT arg_VERSION)
    set(arg_VERSION "${PROJECT_VERSION}")
  endif()
  korvanta_package_metadata(${target}
    "{\"type\":\"deb\",\"os\":\"debian\",\"name\":\"korvanta\",\"version\":\"${arg_VERSION}\"}")
endfunction()
