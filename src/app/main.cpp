// Entry point; the drivers land with the app loop.
int main() { return 0; }
