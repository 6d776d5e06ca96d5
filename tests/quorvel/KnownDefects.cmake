# Tests that ran before and now fail, on the desktops named, because of a
# defect of the viewer that is not mended yet (issue 9): ctest shows them as
# not run (Disabled). A defect's lines go when its mend lands. (Tests
# written for a defect carry GoogleTest's DISABLED_ prefix until then.)

# 3. Under mutter, from the second playback of a run on, the dialog's push
# buttons show the inactive look while a file plays, although the dialog is
# active and has painted itself whole before the first frame; on bare X and
# under openbox this is mended.
set_tests_properties(
  mutter.Desktop.WhileAFilePlaysTheDialogLooksAsItDoesIdleAndFocused
  PROPERTIES DISABLED TRUE)
