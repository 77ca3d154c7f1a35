# What a desktop needs beside the binary: the icon in the sizes desktops ask for, the menu
# entry, the software-centre metadata, the manual page and the package's documents.
set(app_id com.sweetkitchen.cakemaker)
set(app_src ${CMAKE_SOURCE_DIR}/assets/app)
set(icon_svg ${app_src}/${app_id}.svg)

set(made)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${app_id}.png)
  math(EXPR per_mille "${size} * 1000 / 256")
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND svg_to_png ${icon_svg} ${png} ${per_mille}e-3
    DEPENDS ${icon_svg} svg_to_png VERBATIM)
  list(APPEND made ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants manual pages and changelogs compressed, without a time stamp.
foreach(pair "${CMAKE_SOURCE_DIR}/docs/cake_game.6|cake_game.6.gz" "${app_src}/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${to}
    COMMAND gzip -9nc ${from} > ${CMAKE_CURRENT_BINARY_DIR}/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND made ${CMAKE_CURRENT_BINARY_DIR}/${to})
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${made})

install(FILES ${icon_svg} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${app_src}/${app_id}.desktop DESTINATION share/applications)
install(FILES ${app_src}/${app_id}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/cake_game.6.gz DESTINATION share/man/man6)
install(FILES ${app_src}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION share/doc/cake-maker-kids)
