/*
 * Decodes a PNG in memory through a chain of WIC objects: a stream over the caller's bytes feeds a
 * decoder, the decoder's first frame feeds a converter, and the converter writes BGRA rows into
 * the result. References release these objects on whichever path the function returns. A failing
 * WIC call ends the work with an error that names the step and its HRESULT.
 */
#include "platform/win32/WicPngDecoder.h"

#include <wincodec.h>
#include <windows.h>

#include <cstdio>
#include <limits>
#include <string>

namespace tarnwick {

namespace {

// Holds one COM interface and releases it.
template <typename Interface>
class ComRef {
  public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
    Interface* operator->() const { return pointer; }
    Interface* Get() const { return pointer; }
    // Gives a creating call the slot to fill. A pointer already held would be overwritten without
    // a release, so use it on an empty reference.
    Interface** Out() { return &pointer; }

  private:
    Interface* pointer = nullptr;
};

// COM on the calling thread for as long as the object lives. A thread that already runs COM in
// another apartment keeps it; WIC's objects work in either.
class ComScope {
  public:
    ComScope() : result(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        // S_FALSE, the answer when COM already runs here in this mode, counts as success and needs
        // its CoUninitialize too; RPC_E_CHANGED_MODE is a failure and must not get one.
        if (SUCCEEDED(result)) {
            CoUninitialize();
        }
    }

  private:
    HRESULT result;
};

Error WicFailure(const char* step, HRESULT result) {
    char code[16];
    // E_FAIL while reading the size, for example, ends as "PNG: reading the size failed
    // (0x80004005)".
    std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
    return Fail(std::string("PNG: ") + step + " failed (" + code + ")");
}

}  // namespace

Expected<DecodedRows> DecodePngWithWic(
    std::span<const std::uint8_t> bytes,
    const std::function<Expected<void>(std::uint32_t width, std::uint32_t height)>& allowSize) {
    // The stream takes its length as a DWORD; without this test the cast below would cut a longer
    // length short.
    if (bytes.size() > std::numeric_limits<DWORD>::max()) {
        return Fail("PNG: file too large");
    }
    // Declared before the references, so it is destroyed after them: the interfaces must be
    // released before COM is shut down.
    const ComScope com;
    ComRef<IWICImagingFactory> factory;
    HRESULT result =
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()));
    if (FAILED(result)) {
        return WicFailure("starting the decoder", result);
    }
    ComRef<IWICStream> stream;
    if (FAILED(result = factory->CreateStream(stream.Out()))) {
        return WicFailure("making a stream", result);
    }
    // The stream only reads; WIC's signature takes a non-const pointer all the same.
    result = stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size()));
    if (FAILED(result)) {
        return WicFailure("reading the file", result);
    }
    ComRef<IWICBitmapDecoder> decoder;
    result = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, decoder.Out());
    // The order matters: Initialize is called through the pointer that CreateDecoder fills, so it
    // may run only after that call succeeded.
    if (FAILED(result) ||
        FAILED(result = decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand))) {
        return WicFailure("reading the header", result);
    }
    ComRef<IWICBitmapFrameDecode> frame;
    if (FAILED(result = decoder->GetFrame(0, frame.Out()))) {
        return WicFailure("reading the picture", result);
    }
    UINT width = 0;
    UINT height = 0;
    if (FAILED(result = frame->GetSize(&width, &height))) {
        return WicFailure("reading the size", result);
    }
    if (Expected<void> allowed = allowSize(width, height); !allowed) {
        return std::move(allowed).TakeError();
    }
    ComRef<IWICFormatConverter> converter;
    if (FAILED(result = factory->CreateFormatConverter(converter.Out())) ||
        // 32-bit BGRA is the target every source format converts to (24-bit BGR is not,
        // from 16-bit channels, everywhere).
        FAILED(result = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA,
                                              WICBitmapDitherTypeNone, nullptr, 0.0,
                                              WICBitmapPaletteTypeCustom))) {
        return WicFailure("converting the pixels", result);
    }
    DecodedRows rows;
    rows.width = width;
    rows.height = height;
    // Rows have no padding: a picture 3 pixels wide gets rows of 12 bytes.
    const std::size_t stride = std::size_t{width} * 4;
    rows.pixels.resize(stride * height);
    if (stride > std::numeric_limits<UINT>::max() ||
        rows.pixels.size() > std::numeric_limits<UINT>::max()) {
        return Fail("PNG: picture too large");
    }
    // The null rectangle asks for the whole picture.
    result = converter->CopyPixels(nullptr, static_cast<UINT>(stride),
                                   static_cast<UINT>(rows.pixels.size()), rows.pixels.data());
    if (FAILED(result)) {
        return WicFailure("decoding the pixels", result);
    }
    return rows;
}

}  // namespace tarnwick
