namespace ombrix {
const char* versionString()
{
    return OMBRIX_VERSION;
}
} // namespace ombrix
