# The Windows package: `cmake --build build-win --target package` writes
# build-win/kelvra-<version>-win64.zip, one folder holding the eleven console
# programs, the demo store, the manuals and a short README for Windows.
set(KELVRA_WINDOWS_PROGRAMS kelvra kelvra-check kelvra-status skapeth lq30com skapcom listpad26 listpad13
                            hourfill tagfill tagdept)
install(TARGETS ${KELVRA_WINDOWS_PROGRAMS} RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/demo/store/ DESTINATION demo-store)
file(GLOB manuals ${CMAKE_SOURCE_DIR}/docs/*.md ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${manuals} DESTINATION docs)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION docs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README-windows.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kelvra-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
