# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the project's one changelog (CHANGELOG.md: "## VERSION (YYYY-MM-DD)" headings, "- " items
# with indented continuation lines) into what the other files are made from:
#   TAVRIX_RELEASE_DATE       the newest release's date (manual pages, AppStream)
#   TAVRIX_APPSTREAM_RELEASES the <release> elements of the AppStream metainfo, newest first
#   tavrix_debian_changelog(OUT MAINTAINER REVISION) writes the Debian changelog of the package
# The newest release must be the project's version, so the two cannot drift apart.

file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog_lines ENCODING UTF-8)
set(tavrix_releases)  # versions, newest first; each has _date and _items (a ;-list)
set(release "")
set(item "")
macro(tavrix_end_item)
  if(NOT item STREQUAL "")
    list(APPEND tavrix_release_${release}_items "${item}")
    set(item "")
  endif()
endmacro()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    tavrix_end_item()
    set(release ${CMAKE_MATCH_1})
    list(APPEND tavrix_releases ${release})
    set(tavrix_release_${release}_date ${CMAKE_MATCH_2})
    set(tavrix_release_${release}_items)
  elseif(NOT release STREQUAL "" AND line MATCHES "^- (.*)$")
    tavrix_end_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(NOT item STREQUAL "" AND line MATCHES "^  +(.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
tavrix_end_item()

list(GET tavrix_releases 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest release is ${newest}, the project is "
                      "${PROJECT_VERSION}; add the release to the changelog")
endif()
set(TAVRIX_RELEASE_DATE ${tavrix_release_${newest}_date})

function(tavrix_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(TAVRIX_APPSTREAM_RELEASES "")
foreach(release IN LISTS tavrix_releases)
  string(APPEND TAVRIX_APPSTREAM_RELEASES
         "    <release version=\"${release}\" date=\"${tavrix_release_${release}_date}\">\n"
         "      <description>\n        <ul>\n")
  foreach(entry IN LISTS tavrix_release_${release}_items)
    tavrix_xml_escape("${entry}" entry)
    string(APPEND TAVRIX_APPSTREAM_RELEASES "          <li>${entry}</li>\n")
  endforeach()
  string(APPEND TAVRIX_APPSTREAM_RELEASES "        </ul>\n      </description>\n    </release>\n")
endforeach()
string(STRIP "${TAVRIX_APPSTREAM_RELEASES}" TAVRIX_APPSTREAM_RELEASES)

# Debian's changelog: one entry a release, items wrapped at 80 columns, the date in RFC 5322 form
# (noon of the release day, so every time zone agrees on the day).
function(tavrix_debian_changelog out maintainer revision)
  set(text "")
  foreach(release IN LISTS tavrix_releases)
    string(APPEND text "tavrix (${release}-${revision}) unstable; urgency=medium\n\n")
    foreach(entry IN LISTS tavrix_release_${release}_items)
      string(REGEX MATCHALL "[^ ]+" words "${entry}")
      set(line "  *")
      foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(length GREATER 79)
          string(APPEND text "${line}\n")
          set(line "    ${word}")
        else()
          string(APPEND line " ${word}")
        endif()
      endforeach()
      string(APPEND text "${line}\n")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                            date -u -R -d "${tavrix_release_${release}_date} 12:00"
                    OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND text "\n -- ${maintainer}  ${when}\n\n")
  endforeach()
  string(STRIP "${text}" text)
  file(WRITE ${out} "${text}\n")
endfunction()
