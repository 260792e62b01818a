// The program of the layer check: it only has to link. Its layer is linked whole, so every
// symbol any of its files uses must come from that layer or the ones below it.
int main() { return 0; }
