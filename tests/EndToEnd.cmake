# The end-to-end scripts as tests (label e2e): each starts its own Xvfb, window manager,
# table and browser, plays live against the programs of this build and checks both sides.
# They play in real time, so they run one at a time.
function(tarnwick_end_to_end name)
    add_test(NAME e2e.${name} COMMAND ${ARGN} --build ${CMAKE_BINARY_DIR}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(e2e.${name} PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 1200)
endfunction()

set(scripts ${CMAKE_SOURCE_DIR}/scripts)
tarnwick_end_to_end(x11.openbox ${scripts}/e2e-x11.sh --wm openbox)
# Without a manager the strong hints play, so that both strategies pass the same live checks.
tarnwick_end_to_end(x11.none ${scripts}/e2e-x11.sh --wm none --strategy strong)
# The window list under other managers (seconds each), and one live game under xfwm4, whose
# frames hide the clients from a list of the root's children.
foreach(wm IN ITEMS xfwm4 icewm i3)
    tarnwick_end_to_end(x11.${wm}.windows ${scripts}/e2e-x11.sh --wm ${wm} --windows-only)
endforeach()
tarnwick_end_to_end(x11.xfwm4.game ${scripts}/e2e-x11.sh --wm xfwm4 --games 1)
# The assistant's window plays three games by itself until a held button stops it.
tarnwick_end_to_end(app ${scripts}/e2e-app.sh)
# The table's page in Chromium and Firefox ESR.
tarnwick_end_to_end(browser ${scripts}/e2e-browser.sh)
# The look wizard, driven by keyboard, learns the table's second skin from every screen of
# three games, and its look plays them.
tarnwick_end_to_end(wizard ${scripts}/e2e-wizard.sh)
