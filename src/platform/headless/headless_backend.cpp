// The headless back end of the tests (being built).
