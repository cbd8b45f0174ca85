// A stand-in codec library that loads but exports no converter.
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 1;
}
