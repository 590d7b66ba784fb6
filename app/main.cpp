// Placeholder entry point; the real start-up replaces this.
int main() { return 0; }
