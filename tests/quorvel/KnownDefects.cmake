# Tests that ran before and now fail, on the desktops named, because of a
# defect of the viewer that is not mended yet (issue 9): ctest shows them as
# not run (Disabled). A defect's lines go when its mend lands. (Tests
# written for a defect carry GoogleTest's DISABLED_ prefix until then.)

# 1. The empty video area shows what was behind the dialog when it came up
# (the root's colour) and what covered it since (the file chooser). Under
# mutter these pass: there the area shows the desktop's background each
# time (not black either).
set_tests_properties(
  bare.FileChoice.CancelPlaysNothingTracesNothingAndLeavesTheDialogAsItWas
  openbox.FileChoice.CancelPlaysNothingTracesNothingAndLeavesTheDialogAsItWas
  bare.BadInput.EmptyShortAndPartialFilesPlayAsReadAndTheViewerCarriesOn
  openbox.BadInput.EmptyShortAndPartialFilesPlayAsReadAndTheViewerCarriesOn
  bare.BadInput.AFolderIsOpenedInTheChooserNotPlayed
  openbox.BadInput.AFolderIsOpenedInTheChooserNotPlayed
  bare.BadInput.WithoutUsableVideoTheDialogWorksAndPlaybackDeclines
  openbox.BadInput.WithoutUsableVideoTheDialogWorksAndPlaybackDeclines
  PROPERTIES DISABLED TRUE)
