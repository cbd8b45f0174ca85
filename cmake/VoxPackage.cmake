# The Debian package of the installed program folder (scripts/package.sh builds it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rk4500-speechkit)
set(CPACK_PACKAGE_VENDOR "RK4500 SpeechKit")
set(CPACK_PACKAGE_CONTACT "RK4500 SpeechKit developers <speechkit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Voice project editor, flash image compiler and programmer for the RK4500 voice module")
set(CPACK_PACKAGE_DESCRIPTION "VoxBuilder edits voice projects and compiles them into flash images, QuickBurner writes images into the module's SPI flash, and vxtool does the same jobs on the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# Dependencies are worked out from the libraries the programs link, not listed by hand; the
# libraries loaded at run time from the program folder are the package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${VOX_INSTALL_DIR})
# flashrom brings the rules that let users reach USB programmers; xdg-utils opens the manual.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "flashrom, xdg-utils")
# The programs and libraries are packed stripped; their debug information goes into a separate
# rk4500-speechkit-dbgsym package (.ddeb, files under /usr/lib/debug/.build-id/), as Debian does.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The module's code file is the user's to replace (editor/image): dpkg keeps a changed one on upgrade.
if(VOX_CODE_FILE_DIR)
  file(WRITE ${CMAKE_BINARY_DIR}/debian/conffiles "${VOX_CODE_FILE_DIR}/hx5122_A3_Ext_Spi_Code.bin\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/conffiles)
endif()
include(CPack)
