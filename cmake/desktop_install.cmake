# SPDX-License-Identifier: GPL-3.0-or-later
# Installing on a Linux desktop and the Debian package: the programs in bin/, a desktop entry for
# each edition, the icon in the hicolor theme, the MIME type of radio data files, the manual page
# of tavrix-cli and the documentation. The help pages install themselves (src/resources/help).
include(GNUInstallDirs)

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
endif()

# One desktop entry per edition, in the words the help pages use for that edition.
function(tavrix_desktop_entry edition)
  include(${CMAKE_SOURCE_DIR}/src/resources/help/${edition}/words.cmake)
  configure_file(${desktop_src}/tavrix.desktop.in ${desktop_out}/${PROGRAM_FILE}.desktop @ONLY)
  install(FILES ${desktop_out}/${PROGRAM_FILE}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endfunction()
if(TARGET ft10-tavrix)
  tavrix_desktop_entry(ft10)
  tavrix_desktop_entry(ft40)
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

# The manual page, compressed as Debian keeps them.
find_program(TAVRIX_GZIP gzip REQUIRED)
set(man_page ${desktop_out}/tavrix-cli.1.gz)
add_custom_command(
  OUTPUT ${man_page}
  COMMAND ${TAVRIX_GZIP} -9 -n -c ${desktop_src}/tavrix-cli.1 > ${man_page}
  DEPENDS ${desktop_src}/tavrix-cli.1
  COMMENT "Compressing the tavrix-cli manual page")
add_custom_target(tavrix_desktop_files ALL DEPENDS ${icon_pngs} ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavrix)

# The Debian package. Its library dependencies come from the programs themselves
# (dpkg-shlibdeps), so it pulls the Qt libraries it was built against; the desktop, icon and MIME
# databases are refreshed by their own packages' triggers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrix)
set(CPACK_PACKAGE_VENDOR "Tavrix")
set(CPACK_PACKAGE_CONTACT "Tavrix developers <tavrix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer for the FT-10 and FT-40 hand-held radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the radio's memory over a serial clone cable, edits its channels, banks,\npaging codes, autodial numbers and settings, keeps them as radio data files\n(.rdf), exchanges channel lists as CSV and writes the memory back to the radio.\ntavrix-cli does the same work from scripts.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
