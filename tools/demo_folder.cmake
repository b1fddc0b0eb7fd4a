# Installs the demonstration newsroom of SRC (demo/) into the program folder DST, once.
#
#   cmake -DSRC=demo -DDST=build/bin [-DRESET=ON] -P tools/demo_folder.cmake
#
# Every build runs it, so it must not undo what the user did with the demonstration: a message
# read and deleted, a story taken in or sent (the FTP send renames it), an edited file. The files it
# placed are listed in DST/.demo-installed; a later run places only a file of SRC not listed there
# (one the demonstration gained since), and never one that is there already. A folder installed
# before the list existed keeps its files and gets the list at the next run.
#
# With RESET the folder goes back to the demonstration as shipped: every file and folder of it that
# the demonstration has (with all the editor wrote into them), and what the editor and the
# demonstration's tools make beside them, are removed first; anything else there (the executable)
# stays. Only a folder holding the list is reset, so that a wrong path removes nothing.
cmake_minimum_required(VERSION 3.25)

set(marker "${DST}/.demo-installed")
# Made in the program folder by the editor (its preferences), tools/demo_second_user.sh (the second
# user's program folder) and tools/demo_servers.sh (what the servers received).
set(made_beside Quillbox.ini Poste-tbrezel Serveurs)

if(RESET)
  if(NOT EXISTS "${marker}")
    message(FATAL_ERROR "${DST} holds no installed demonstration (no .demo-installed): nothing removed. "
                        "Build it first (./run.sh).")
  endif()
  file(GLOB shipped_entries RELATIVE "${SRC}" "${SRC}/*")
  foreach(entry IN LISTS shipped_entries made_beside)
    file(REMOVE_RECURSE "${DST}/${entry}")
  endforeach()
  file(REMOVE "${marker}")
endif()

set(installed)
if(EXISTS "${marker}")
  file(STRINGS "${marker}" installed ENCODING UTF-8)
endif()

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
list(SORT files)
set(added)
foreach(f IN LISTS files)
  if(f IN_LIST installed)
    continue()
  endif()
  if(NOT EXISTS "${DST}/${f}")
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY "${SRC}/${f}" DESTINATION "${dir}")
  endif()
  string(APPEND added "${f}\n")
endforeach()
if(added)
  file(APPEND "${marker}" "${added}")
endif()
