# The installed layout. Everything is found relative to the executables, so the tree may be
# unpacked anywhere: bin/ the programs, lib/kalomax/ the optimizer library, share/kalomax/ the
# help pages, the report logo and the sample data (the user's data live elsewhere).
set(KALOMAX_SHARE_DIR share/kalomax)
set(KALOMAX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS kalomax-cli RUNTIME DESTINATION bin)
install(TARGETS demo LIBRARY DESTINATION lib/kalomax RUNTIME DESTINATION lib/kalomax)
if(TARGET kalomax)
  install(TARGETS kalomax RUNTIME DESTINATION bin)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help DESTINATION ${KALOMAX_SHARE_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/report/logo.png DESTINATION ${KALOMAX_SHARE_DIR}/report)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${KALOMAX_SHARE_DIR}/sample
  PATTERN help EXCLUDE
  PATTERN report EXCLUDE
  PATTERN backup EXCLUDE)

# The desktop's menu entry, icons (rendered from kalomax.svg with rsvg-convert -w N) and the
# software centre's description.
install(FILES ${KALOMAX_PACKAGING_DIR}/org.kalomax.Kalomax.desktop DESTINATION share/applications)
install(FILES ${KALOMAX_PACKAGING_DIR}/org.kalomax.Kalomax.metainfo.xml DESTINATION share/metainfo)
foreach(size 48 128 256)
  install(FILES ${KALOMAX_PACKAGING_DIR}/icons/kalomax-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kalomax.png)
endforeach()
install(FILES ${KALOMAX_PACKAGING_DIR}/icons/kalomax.svg DESTINATION share/icons/hicolor/scalable/apps)

# Manual pages, compressed as Debian wants them (no name or time stamp inside, so the same
# page gives the same bytes).
set(manual_pages)
foreach(page kalomax.1 kalomax-cli.1)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${KALOMAX_PACKAGING_DIR}/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/${page}
    DEPENDS ${KALOMAX_PACKAGING_DIR}/${page}
    VERBATIM)
  list(APPEND manual_pages ${compressed})
endforeach()
install(FILES ${manual_pages} DESTINATION share/man/man1)

install(FILES ${KALOMAX_PACKAGING_DIR}/copyright DESTINATION share/doc/kalomax)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E copy ${KALOMAX_PACKAGING_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  DEPENDS ${KALOMAX_PACKAGING_DIR}/changelog
  VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${manual_pages} ${changelog})
install(FILES ${changelog} DESTINATION share/doc/kalomax)
