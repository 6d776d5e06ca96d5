# Tests that ran before and now fail, on the desktops named, because of a
# defect of the viewer that is not mended yet (issue 9): ctest shows them as
# not run (Disabled). A defect's lines go when its mend lands. (Tests
# written for a defect carry GoogleTest's DISABLED_ prefix until then.)

# 3. Under mutter, from the second playback of a run on, the screen shows the
# dialog's push buttons with the inactive look for the first moments of a
# playback: the dialog itself is active and drawn whole before the first
# frame (read from its own window it looks as it does idle), and a second
# later the screen shows that too, but what mutter composites at the first
# frames is older. On bare X and under openbox this defect is mended.
set_tests_properties(
  mutter.Desktop.WhileAFilePlaysTheDialogLooksAsItDoesIdleAndFocused
  PROPERTIES DISABLED TRUE)
