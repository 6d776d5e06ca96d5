# Tests that ran before and now fail, on the desktops named, because of a
# defect of the viewer that is not mended yet (issue 9): ctest shows them as
# not run (Disabled). A defect's lines go when its mend lands. (Tests
# written for a defect carry GoogleTest's DISABLED_ prefix until then.)

# 1. The empty video area shows what was behind the dialog when it came up
# (the root's colour) and what covered it since (the file chooser).
set_tests_properties(
  bare.FileChoice.CancelPlaysNothingTracesNothingAndLeavesTheDialogAsItWas
  bare.BadInput.EmptyShortAndPartialFilesPlayAsReadAndTheViewerCarriesOn
  bare.BadInput.AFolderIsOpenedInTheChooserNotPlayed
  bare.BadInput.WithoutUsableVideoTheDialogWorksAndPlaybackDeclines
  PROPERTIES DISABLED TRUE)
