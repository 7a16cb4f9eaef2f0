#pragma once
// What the display check keeps between MissingDisplay and the toolkit's
// start.

// Lets go of the connection the display check held open to the X server,
// once the toolkit has its own; nothing when it holds none.
void ReleaseDisplayCheck();
