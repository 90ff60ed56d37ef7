# cmake -DLUPDATE=... -DTS_FILES="a.ts;b.ts" -DSOURCE_DIR=ui -DWORK_DIR=dir -P CheckTranslations.cmake
# Fails when a text of the forms or of tr() in SOURCE_DIR has no finished translation in a .ts
# file: new texts come in unfinished when lupdate updates a copy, and texts the sources no longer
# have are dropped (-no-obsolete), so a stale translation does not count either.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB sources ${SOURCE_DIR}/*.ui ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  file(COPY_FILE ${ts} ${WORK_DIR}/${name})
  execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none ${sources} -ts ${WORK_DIR}/${name}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}")
  endif()
  file(READ ${WORK_DIR}/${name} updated)
  # The sources as lupdate writes them, one per line, before each unfinished translation.
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\">" unfinished "${updated}")
  if(unfinished)
    string(REGEX REPLACE "[ \n]*<translation type=\"unfinished\">" "\n" unfinished "${unfinished}")
    message(FATAL_ERROR "${name}: texts without a translation:\n${unfinished}")
  endif()
  file(READ ${ts} original)
  if(NOT original STREQUAL updated)
    message(FATAL_ERROR "${name} is not up to date with the sources: build the target update_translations")
  endif()
endforeach()
message(STATUS "every text is translated")
