# Installs the build into a fresh prefix, as `cmake --install` does for a person, and checks what the
# desktop takes from it: the entry starts the installed program by its path and names the program's own icon
# and one main menu category, the hicolor theme holds that icon as the drawing and at each rendered size
# (ICON_SIZES, separated by commas), and the desktop's caches hand *.kvn files to the session type, show them
# with an icon the theme holds and hand that type to the program. PREFIX holds a space, which the entry
# must quote.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" sizes "${ICON_SIZES}")
if(NOT sizes)
  message(FATAL_ERROR "no icon sizes to look for")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(STRINGS "${PREFIX}/share/applications/kestrovane.desktop" icon REGEX "^Icon=")
if(NOT icon STREQUAL "Icon=kestrovane")
  message(FATAL_ERROR "the desktop entry names the icon '${icon}', not the program's own")
endif()

# The desktop starts the program from a prefix whose bin folder is not on PATH too. The first argument is
# read back as the desktop reads it: the value's own escapes, then the argument's quotes.
file(STRINGS "${PREFIX}/share/applications/kestrovane.desktop" exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
string(REPLACE "\\\\" "\\" exec "${exec}")
string(REPLACE "%%" "%" exec "${exec}")
if(exec MATCHES "^\"((\\\\.|[^\"\\\\])*)\" %F$")
  string(REGEX REPLACE "\\\\(.)" "\\1" program "${CMAKE_MATCH_1}")
elseif(exec MATCHES "^([^ \"]+) %F$")
  set(program "${CMAKE_MATCH_1}")
else()
  message(FATAL_ERROR "the desktop entry's Exec '${exec}' is not the program followed by its files")
endif()
if(NOT program STREQUAL "${PREFIX}/bin/kestrovane" OR NOT EXISTS "${program}")
  message(FATAL_ERROR "the desktop entry starts '${program}', not the installed ${PREFIX}/bin/kestrovane")
endif()

# A menu shows an entry once under each main category it names.
file(STRINGS "${PREFIX}/share/applications/kestrovane.desktop" categories REGEX "^Categories=")
string(REGEX REPLACE "^Categories=" "" categories "${categories}")
string(REPLACE "\\;" ";" categories "${categories}")
set(main_categories AudioVideo Development Education Game Graphics Network Office Science Settings System Utility)
set(mains "")
foreach(category ${categories})
  if(category IN_LIST main_categories)
    list(APPEND mains ${category})
  endif()
endforeach()
list(LENGTH mains main_count)
if(NOT main_count EQUAL 1)
  message(FATAL_ERROR "the desktop entry names the main categories '${mains}'; a menu would list it under each")
endif()

set(type "application/x-kestrovane-session")
file(STRINGS "${PREFIX}/share/applications/kestrovane.desktop" mime_types REGEX "^MimeType=")
string(REGEX REPLACE "^MimeType=" "" mime_types "${mime_types}")
string(REPLACE "\\;" ";" mime_types "${mime_types}")
if(NOT type IN_LIST mime_types)
  message(FATAL_ERROR "the desktop entry does not list ${type}: '${mime_types}'")
endif()
# A cache the install's tool writes must hold a line matching `pattern`.
function(require_cache_line file tool pattern failure)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "no cache at ${file}: ${tool} did not run")
  endif()
  file(STRINGS "${file}" lines REGEX "${pattern}")
  if(NOT lines)
    message(FATAL_ERROR "${failure}")
  endif()
endfunction()
require_cache_line("${PREFIX}/share/mime/globs2" update-mime-database ":${type}:\\*\\.kvn$"
                   "the MIME cache does not map *.kvn to ${type}")
require_cache_line("${PREFIX}/share/applications/mimeinfo.cache" update-desktop-database
                   "^${type}=(.*;)?kestrovane\\.desktop;" "the handler cache does not give ${type} to the program")

# A theme holds an icon by its name in any of its folders (apps, mimetypes, ...).
function(require_icon name)
  set(theme "${PREFIX}/share/icons/hicolor")
  file(GLOB found "${theme}/scalable/*/${name}.svg")
  if(NOT found)
    message(FATAL_ERROR "no scalable icon ${name} in ${theme}")
  endif()
  foreach(size ${sizes})
    file(GLOB found "${theme}/${size}x${size}/*/${name}.png")
    if(NOT found)
      message(FATAL_ERROR "no ${size}x${size} icon ${name} in ${theme}")
    endif()
  endforeach()
endfunction()
require_icon(kestrovane)
# A file manager shows session files with the icon the MIME type names, and without one a plain text file's.
require_cache_line("${PREFIX}/share/mime/icons" update-mime-database "^${type}:"
                   "the MIME type ${type} names no icon")
file(STRINGS "${PREFIX}/share/mime/icons" type_icon REGEX "^${type}:")
string(REGEX REPLACE "^${type}:" "" type_icon "${type_icon}")
require_icon("${type_icon}")
file(REMOVE_RECURSE "${PREFIX}")
