# Ships the Fonts directory beside a built library: sheetcast_ship_fonts(<library target>).
#
# Every build stages Fonts/ next to the library file: the files of this folder (font_mapping.json,
# adinit.dat, fonts added by hand; not the .cmake scripts) are copied, and every font file that
# font_mapping.json names (targets and fallbacks) but this folder does not hold is linked in from
# the system font directories when one of them has it. The font map then reaches Debian's fonts
# by plain file names inside Fonts/.
set(SHEETCAST_SYSTEM_FONT_DIRS "/usr/share/fonts;/usr/local/share/fonts"
    CACHE STRING "Directories searched for the font files that font_mapping.json names")

set(SHEETCAST_FONTS_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(sheetcast_ship_fonts library_target)
  set(stage_target ${library_target}_fonts)
  add_custom_target(${stage_target} ALL
    COMMAND ${CMAKE_COMMAND}
            -DFONTS_SOURCE_DIR=${SHEETCAST_FONTS_SOURCE_DIR}
            -DFONTS_DEST_DIR=$<TARGET_FILE_DIR:${library_target}>/Fonts
            "-DSYSTEM_FONT_DIRS=${SHEETCAST_SYSTEM_FONT_DIRS}"
            -P ${SHEETCAST_FONTS_SOURCE_DIR}/stage_fonts.cmake
    COMMENT "Staging Fonts beside ${library_target}"
    VERBATIM)
  add_dependencies(${stage_target} ${library_target})
endfunction()
