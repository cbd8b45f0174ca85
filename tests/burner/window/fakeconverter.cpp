// A stand-in for a converter library (PictureKit or ToneCodec) that the window only needs to load.
extern "C" __attribute__((visibility("default"))) int FakeConverterLoaded()
{
    return 1;
}
