# The executable's Windows resources: the version information, the icon "MAINICON" and the
# manifest, from app/korvanta.rc.in with the version and the maker's addresses filled in here.
if(WIN32)
  enable_language(RC)
endif()

# korvanta_windows_resources(TARGET): compiles the resources into TARGET (Windows only).
function(korvanta_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  set(KORVANTA_APP_DIR "${PROJECT_SOURCE_DIR}/app")
  set(rc "${PROJECT_BINARY_DIR}/app/korvanta.rc")
  set(KORVANTA_MANIFEST "${PROJECT_BINARY_DIR}/app/korvanta.manifest")
  configure_file("${KORVANTA_APP_DIR}/korvanta.manifest.in" "${KORVANTA_MANIFEST}" @ONLY)
  configure_file("${KORVANTA_APP_DIR}/korvanta.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS "${KORVANTA_APP_DIR}/icons/korvanta.ico"
                                                            "${KORVANTA_MANIFEST}")
endfunction()
