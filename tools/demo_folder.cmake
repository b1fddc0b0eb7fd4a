# Installs the demonstration newsroom of SRC (demo/) into the program folder DST, once.
#
#   cmake -DSRC=demo -DDST=build/bin -P tools/demo_folder.cmake
#
# Every build runs it, so it must not undo what the user did with the demonstration: a message
# read and deleted, a story taken in or sent (the FTP send renames it), an edited file. The files it
# placed are listed in DST/.demo-installed; a later run places only a file of SRC not listed there
# (one the demonstration gained since), and never one that is there already. A folder installed
# before the list existed keeps its files and gets the list at the next run.
#
# tools/demo_reset.sh runs it into an empty folder, .demo-reset-<date and time>/new of the program
# folder, where it places every file of SRC and lists them all; the reset then moves the user's
# files into Demo-kept-<date and time>/ and trades the old demonstration for this one by renames,
# the list last, so that up to then a failure or an interrupt can put every file back.
cmake_minimum_required(VERSION 3.25)

set(marker "${DST}/.demo-installed")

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
