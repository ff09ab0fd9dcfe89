# The Debian package (scripts/package, -DKORVANE_PACKAGE=ON): everything the
# install rules put in place, under /usr, with the manual pages compressed and
# the documents Debian asks for in share/doc/korvane.

# Manual pages and the changelog go in gzip-compressed, as Debian installs them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(KORVANE_DOC_BUILD ${CMAKE_BINARY_DIR}/doc)
file(GLOB KORVANE_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/share/man/man1/*.1)
set(KORVANE_COMPRESSED_DOCS)
foreach(page ${KORVANE_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  set(out ${KORVANE_DOC_BUILD}/man1/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_DOC_BUILD}/man1
    COMMAND ${GZIP_PROGRAM} -9n -c ${page} > ${out}
    DEPENDS ${page} VERBATIM)
  list(APPEND KORVANE_COMPRESSED_DOCS ${out})
  install(FILES ${out} DESTINATION share/man/man1)
endforeach()
# zento.exe is zento by another name, and so is its manual page.
install(CODE "execute_process(COMMAND \${CMAKE_COMMAND} -E create_symlink zento.1.gz
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/man/man1/zento.exe.1.gz\")")
set(changelog_out ${KORVANE_DOC_BUILD}/changelog.gz)
add_custom_command(OUTPUT ${changelog_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVANE_DOC_BUILD}
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/share/doc/changelog > ${changelog_out}
  DEPENDS ${CMAKE_SOURCE_DIR}/share/doc/changelog VERBATIM)
list(APPEND KORVANE_COMPRESSED_DOCS ${changelog_out})
add_custom_target(package_docs ALL DEPENDS ${KORVANE_COMPRESSED_DOCS})
install(FILES ${changelog_out} ${CMAKE_SOURCE_DIR}/share/doc/copyright ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION share/doc/korvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "korvane developers <korvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmable RPN calculator for the terminal")
# CPack writes the summary as the first line and indents each of these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "korvane draws a hand-held RPN calculator on an 80 x 25 terminal, with the
stack, registers and flags beside it. Keystroke programs are recorded, run,
single-stepped and edited on screen, and kept as plain-text program files.
.
The package also holds tallygrid (a cross-reference report of a program
file), lineforge (an ASCII listing to a program file), keyinstall (rewrites
the key table of the program editor) and the sample programs.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Tones go to the sound server through libpulse-simple, loaded at run time
# (without it they ring the terminal bell), so the package recommends it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libpulse0)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
include(CPack)
