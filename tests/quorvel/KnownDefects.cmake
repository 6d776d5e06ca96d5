# Tests that ran before and now fail, on the desktops named, because of a
# defect of the viewer that is not mended yet (issue 9): ctest shows them as
# not run (Disabled). A defect's lines go when its mend lands. (Tests
# written for a defect carry GoogleTest's DISABLED_ prefix until then.)
