# Installs the build into a fresh prefix, as `cmake --install` does for a person, and checks what the
# desktop takes from it: the entry names the program's own icon, and the hicolor theme holds that icon as
# the drawing and at each rendered size (ICON_SIZES, separated by commas).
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

set(theme "${PREFIX}/share/icons/hicolor")
if(NOT EXISTS "${theme}/scalable/apps/kestrovane.svg")
  message(FATAL_ERROR "no scalable icon in ${theme}")
endif()
foreach(size ${sizes})
  if(NOT EXISTS "${theme}/${size}x${size}/apps/kestrovane.png")
    message(FATAL_ERROR "no ${size}x${size} icon in ${theme}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
