# SPDX-License-Identifier: GPL-3.0-or-later
# Installing on a Linux desktop and the Debian package: the programs in bin/ (the desktop
# program's printing and serial modules in the library folder's tavrix/), a desktop entry for each
# edition, the AppStream metainfo, the icon in the hicolor theme, the MIME type of radio data
# files, the manual pages and the documentation. The help pages install themselves
# (src/resources/help).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

set(desktop_src ${CMAKE_SOURCE_DIR}/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
file(MAKE_DIRECTORY ${desktop_out})

# Programs. The FT-40 edition is the FT-10 program under a name holding a 4, so it installs as a
# link beside it.
install(TARGETS tavrix-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ft10-tavrix)
  install(TARGETS ft10-tavrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  file(CREATE_LINK ft10-tavrix ${desktop_out}/ft40-tavrix SYMBOLIC)
  install(FILES ${desktop_out}/ft40-tavrix DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its printing and serial modules, in the program's own folder under the library folder, where
  # the program looks for them from the folder it runs from; no one else links them, so they carry
  # no version in their names and are not executable.
  install(TARGETS tavrix-qt-print tavrix-qt-serial LIBRARY DESTINATION ${TAVRIX_MODULE_INSTALL_DIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# A stripped install (the package's) also drops the compiler's notes, which no one reads.
set(stripped_programs ${CMAKE_INSTALL_BINDIR}/tavrix-cli)
if(TARGET ft10-tavrix)
  list(APPEND stripped_programs ${CMAKE_INSTALL_BINDIR}/ft10-tavrix
       ${TAVRIX_MODULE_INSTALL_DIR}/tavrix-qt-print.so
       ${TAVRIX_MODULE_INSTALL_DIR}/tavrix-qt-serial.so)
endif()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${stripped_programs})
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
")

# One desktop entry per edition, in the words the help pages use for that edition, named under
# the program's AppStream id.
function(tavrix_desktop_entry edition)
  include(${CMAKE_SOURCE_DIR}/src/resources/help/${edition}/words.cmake)
  set(entry ${TAVRIX_APP_ID}.${edition}.desktop)
  configure_file(${desktop_src}/tavrix.desktop.in ${desktop_out}/${entry} @ONLY)
  install(FILES ${desktop_out}/${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endfunction()
if(TARGET ft10-tavrix)
  tavrix_desktop_entry(ft10)
  tavrix_desktop_entry(ft40)
  configure_file(${desktop_src}/tavrix.metainfo.xml.in
                 ${desktop_out}/${TAVRIX_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${desktop_out}/${TAVRIX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

install(FILES ${desktop_src}/tavrix-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tavrix.xml)

# The icon: the drawing for every size, and pixel sizes rendered from it at build time for
# desktops that do not scale drawings.
install(FILES ${desktop_src}/tavrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(TAVRIX_RSVG_CONVERT rsvg-convert)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_pngs)
foreach(size ${icon_sizes})
  set(png ${desktop_out}/icons/${size}x${size}/tavrix.png)
  if(TAVRIX_RSVG_CONVERT)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
      COMMAND ${TAVRIX_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${desktop_src}/tavrix.svg
      DEPENDS ${desktop_src}/tavrix.svg
      COMMENT "Rendering the ${size} px icon")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endif()
endforeach()
if(NOT TAVRIX_RSVG_CONVERT)
  message(WARNING "rsvg-convert (librsvg2-bin) not found: only the scalable icon is installed")
endif()

# The manual pages, dated and versioned from the changelog and the project, compressed as Debian
# keeps them; ft40-tavrix shares the page of ft10-tavrix.
find_program(TAVRIX_GZIP gzip REQUIRED)
set(man_pages)
string(REPLACE "-" "\\-" TAVRIX_MAN_MODULE_DIR "${TAVRIX_MODULE_INSTALL_DIR}")  # roff's hyphens
foreach(page tavrix-cli ft10-tavrix)
  configure_file(${desktop_src}/${page}.1.in ${desktop_out}/${page}.1 @ONLY)
  add_custom_command(
    OUTPUT ${desktop_out}/${page}.1.gz
    COMMAND ${TAVRIX_GZIP} -9 -n -c ${desktop_out}/${page}.1 > ${desktop_out}/${page}.1.gz
    DEPENDS ${desktop_out}/${page}.1
    COMMENT "Compressing the ${page} manual page")
  list(APPEND man_pages ${desktop_out}/${page}.1.gz)
  if(page STREQUAL tavrix-cli OR TARGET ft10-tavrix)
    install(FILES ${desktop_out}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
if(TARGET ft10-tavrix)
  file(CREATE_LINK ft10-tavrix.1.gz ${desktop_out}/ft40-tavrix.1.gz SYMBOLIC)
  install(FILES ${desktop_out}/ft40-tavrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The documentation folder: the read-me, the licence in Debian's machine-readable form, the
# project's changelog and, for the package, the Debian changelog made from it.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tavrix)
configure_file(${desktop_src}/copyright.in ${desktop_out}/copyright @ONLY)
set(changelogs ${desktop_out}/changelog.gz)
add_custom_command(
  OUTPUT ${desktop_out}/changelog.gz
  COMMAND ${TAVRIX_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/CHANGELOG.md > ${desktop_out}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md
  COMMENT "Compressing the changelog")
if(TAVRIX_MAINTAINER)
  tavrix_debian_changelog(${desktop_out}/changelog.Debian "${TAVRIX_MAINTAINER}"
                          ${TAVRIX_PACKAGE_REVISION})
  add_custom_command(
    OUTPUT ${desktop_out}/changelog.Debian.gz
    COMMAND ${TAVRIX_GZIP} -9 -n -c ${desktop_out}/changelog.Debian >
            ${desktop_out}/changelog.Debian.gz
    DEPENDS ${desktop_out}/changelog.Debian
    COMMENT "Compressing the Debian changelog")
  list(APPEND changelogs ${desktop_out}/changelog.Debian.gz)
endif()
add_custom_target(tavrix_desktop_files ALL DEPENDS ${icon_pngs} ${man_pages} ${changelogs})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${desktop_out}/copyright ${changelogs}
        DESTINATION ${doc_dir})

# Tags lintian reports for what the package means to do, each with its reason.
install(FILES ${desktop_src}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME tavrix)

# Installing into a prefix by hand (cmake --install build --prefix ~/.local) registers the MIME
# type and the desktop entries there, as the package's triggers do for /usr. A staged install
# (DESTDIR, or the package being assembled) leaves that to the system it lands on.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    if(update_mime)
      message(STATUS "Registering the MIME type in ${CMAKE_INSTALL_PREFIX}/share/mime")
      execute_process(COMMAND ${update_mime} "${CMAKE_INSTALL_PREFIX}/share/mime")
    else()
      message(STATUS "update-mime-database (shared-mime-info) not found: run it on "
                     "${CMAKE_INSTALL_PREFIX}/share/mime to register radio data files")
    endif()
    if(update_desktop)
      execute_process(COMMAND ${update_desktop} "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
  endif()
]])

# The Debian package. Its library dependencies come from the programs themselves
# (dpkg-shlibdeps), so it pulls the Qt libraries it was built against; the desktop, icon and MIME
# databases are refreshed by their own packages' triggers. The maintainer is the packager's to
# set; without one, cpack refuses to make the package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrix)
set(CPACK_PACKAGE_VENDOR "Tavrix")
if(TAVRIX_MAINTAINER)
  set(CPACK_PACKAGE_CONTACT "${TAVRIX_MAINTAINER}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer for the FT-10 and FT-40 hand-held radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the radio's memory over a serial clone cable, edits its channels, banks,\npaging codes, autodial numbers and settings, keeps them as radio data files\n(.rdf), exchanges channel lists as CSV and writes the memory back to the radio.\ntavrix-cli does the same work from scripts.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVRIX_HOMEPAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TAVRIX_PACKAGE_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
