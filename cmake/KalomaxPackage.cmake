# The Debian package, made by scripts/package with CPack from the installed layout.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalomax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kalomax developers")
set(CPACK_PACKAGE_CONTACT "The Kalomax developers <developers@kalomax.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cutting plans and bar inventory for workshops")
# Lines of fewer than 80 characters, as Debian's control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kalomax is for workshops that cut long bars (aluminium, steel and PVC"
  "profiles) into pieces. It keeps the inventory of bar types and of the bars in"
  "stock, composes jobs of orders, finds a cutting plan that wastes as little as"
  "possible, writes the plan and its costs as an HTML report and puts the consumed"
  "bars and the reusable stubs back into stock. English and Romanian. The command"
  "kalomax-cli runs the same work from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kalomax.org/)
# The libraries' packages are found from the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack adds ldconfig calls for any library under /usr/lib, ours in lib/kalomax/ too; lintian
# warns about them (maintscript-calls-ldconfig), harmless for a library loaded by full path.
include(CPack)
