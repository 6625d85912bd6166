// A host program with a version record of its own, for tests that need an
// executable of another version than the program's.
int main() { return 0; }
