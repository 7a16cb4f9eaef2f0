// Whether the script runs in a page: under node (the tests that need no
// page) there is no document, and nothing is shown.
export const inBrowser = typeof document !== 'undefined';
