# The Windows packages, both from the same install tree:
#   cmake --build build-win --target package     build-win/kelvra-<version>-win64.zip
#   cmake --build build-win --target installer   build-win/kelvra-<version>-setup.exe
# The zip has no top folder: unpacked into C:\Kelvra it gives
# C:\Kelvra\kelvra.exe. It holds the programs, the demo store with each
# sub-driver in its work folder, the manuals with the man pages as text,
# a nightly job to start from, and a short README for Windows.
set(KELVRA_WINDOWS_PROGRAMS kelvra kelvra-check kelvra-status skapeth lq30com skapcom listpad26 listpad13
                            hourfill tagfill tagdept VexoGui KelvraInd netscale)
install(TARGETS ${KELVRA_WINDOWS_PROGRAMS} RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/store/ DESTINATION demo-store)
install(TARGETS skapeth RUNTIME DESTINATION demo-store/subdrivers/net)
install(TARGETS lq30com RUNTIME DESTINATION demo-store/subdrivers/lq30)
install(TARGETS skapcom RUNTIME DESTINATION demo-store/subdrivers/skapc)
file(GLOB manuals ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${manuals} DESTINATION docs)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/nightly.bat DESTINATION docs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README-windows.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

# The man pages of the programs Windows has, as text; netscale.exe is the
# Linux package's kelvra-sim-netscale.
find_program(KELVRA_SCDOC scdoc REQUIRED)
set(man_texts)
foreach(page kelvra kelvra-check kelvra-status skapeth lq30com skapcom listpad26 listpad13 hourfill
             tagfill tagdept kelvra-sim-netscale)
  set(text ${CMAKE_BINARY_DIR}/man/${page}.txt)
  set(source ${CMAKE_SOURCE_DIR}/docs/man/${page}.1.scd)
  add_custom_command(OUTPUT ${text}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/man_text.sh ${KELVRA_SCDOC} ${source} ${text}
    DEPENDS ${source} ${CMAKE_CURRENT_LIST_DIR}/man_text.sh VERBATIM)
  list(APPEND man_texts ${text})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
add_custom_target(man_texts ALL DEPENDS ${man_texts})
install(FILES ${man_texts} DESTINATION docs/man)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kelvra-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installer is made from the same tree, stripped, by NSIS.
find_program(KELVRA_MAKENSIS makensis REQUIRED)
set(stage ${CMAKE_BINARY_DIR}/installer-stage)
add_custom_target(installer
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
  COMMAND ${KELVRA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${stage}
          -DOUTFILE=${CMAKE_BINARY_DIR}/kelvra-${PROJECT_VERSION}-setup.exe
          ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
  DEPENDS ${KELVRA_WINDOWS_PROGRAMS} man_texts
  COMMENT "Making kelvra-${PROJECT_VERSION}-setup.exe"
  VERBATIM)
