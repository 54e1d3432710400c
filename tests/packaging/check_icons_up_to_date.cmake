# Redraws the icon into a scratch folder and compares every generated file with
# the one in app/icons, so that an edited drawing cannot ship with stale images.
#
#     cmake -DICONGEN=<icongen> -DICON_FOLDER=<app/icons> -DSCRATCH=<folder> -P check_icons_up_to_date.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${ICONGEN}" "${ICON_FOLDER}/tovarel.svg" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "icongen failed: ${status}")
endif()

file(GLOB generated RELATIVE "${SCRATCH}" "${SCRATCH}/*")
list(LENGTH generated count)
if(count LESS 15)
    message(FATAL_ERROR "icongen wrote only ${generated}")
endif()
set(stale "")
foreach(name IN LISTS generated)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/${name}" "${ICON_FOLDER}/${name}"
                    RESULT_VARIABLE different)
    if(different)
        list(APPEND stale "${name}")
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "out of date in app/icons: ${stale}; run the 'icons' target and commit the files")
endif()
