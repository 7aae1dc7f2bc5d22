# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition: the core with the web front end's C API
# (web_main.cpp), built with Emscripten (emcmake) into saturnchart.js and
# saturnchart.wasm; scripts/web.sh configures it and lays out the page.
add_executable(saturnchart_web ${CMAKE_SOURCE_DIR}/src/frontends/web/web_main.cpp)
target_link_libraries(saturnchart_web PRIVATE saturn_overlay)
# The identification of a dropped photograph (web/identify.js).
target_sources(saturnchart_web PRIVATE ${CMAKE_SOURCE_DIR}/src/frontends/web/web_identify.cpp)
target_link_libraries(saturnchart_web PRIVATE saturn_identify)
set_target_properties(saturnchart_web PROPERTIES OUTPUT_NAME saturnchart SUFFIX ".js")
set(web_exports _sc_set_settings _sc_start _sc_error _sc_key _sc_keys_waiting _sc_run _sc_stop_at _sc_delay_ms
    _sc_steps_taken _sc_chart_shown _sc_screen _sc_revision _sc_screen_changed_rows _sc_screen_changed_pixels
    _sc_palette _sc_screen_text _sc_overlay _sc_overlay_pixels _sc_overlay_changed _sc_overlay_changed_pixels _sc_awaits _sc_step_seconds _sc_real_time _sc_real_time_on
    _sc_help_card _sc_evening _sc_night _sc_label_size _sc_switch_model _sc_real_time_asked
    _sc_set_stars _malloc _free)
list(JOIN web_exports "," web_export_list)
string(APPEND web_export_list ",_sc_identify")  # web_identify.cpp
target_link_options(saturnchart_web PRIVATE
  -sENVIRONMENT=web,worker
  -sMODULARIZE=1
  -sEXPORT_NAME=createSaturnChart
  -sALLOW_MEMORY_GROWTH=1
  -sFILESYSTEM=0
  "-sEXPORTED_FUNCTIONS=${web_export_list}"
  "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8")
