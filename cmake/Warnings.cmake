# Warnings for every target of ours, as an interface library that each target links.
add_library(korvanta_warnings INTERFACE)
target_compile_options(korvanta_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
                       $<$<BOOL:${KORVANTA_WERROR}>:-Werror>)

if(KORVANTA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WIN32)
  # One self-contained executable: Wine then needs no MinGW runtime DLLs beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # No link time in the PE header (its TimeDateStamp is 0): a rebuild gives the same bytes.
  add_link_options(-Wl,--no-insert-timestamp)
endif()
