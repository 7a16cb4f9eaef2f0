#pragma once
// What the backend's services share of its forms.

// Shows on the page what the images painted since they last showed it; run
// once an event of the page has been handled.
void ShowChangedPictures();
