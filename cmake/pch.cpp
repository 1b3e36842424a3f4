// The source the layers' shared precompiled header is compiled with (cmake/AtelierLayers.cmake).
