# Runs every SQL file into a fresh database with foreign keys on, so catalogue rows are checked
# as they go in; a failing statement fails the build.
file(REMOVE ${OUT} ${OUT}.tmp)
foreach(f IN LISTS FILES)
  execute_process(COMMAND ${SQLITE3} -bail -cmd "PRAGMA foreign_keys=ON" ${OUT}.tmp INPUT_FILE ${f}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE ${OUT}.tmp)
    message(FATAL_ERROR "${f}: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${SQLITE3} -bail ${OUT}.tmp "PRAGMA foreign_key_check; VACUUM;"
                OUTPUT_VARIABLE fk RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT fk STREQUAL "")
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "foreign key check failed: ${fk}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
