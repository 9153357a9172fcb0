// The Windows half of the file-system seam.
#ifdef _WIN32
#endif
