#include "platform/Jpeg.h"

#include <QGuiApplication>
#include <QScreen>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Streams.h"

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace {

int g_depthOverride = 0;

// libjpeg reports fatal errors through error_exit, which must not return:
// ours jumps back to the decoder's set-up point, so no C++ exception ever
// crosses libjpeg's C frames and the process never exits.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// The warning that picture data was needed but is missing (a truncated or
// cut-up file) ends the decoding as errors do; libjpeg would otherwise pad
// the picture with grey and call it good. A missing end marker alone (every
// pixel there) and other warnings are let pass, trace messages dropped.
void EmitMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER) ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr) {}

// CMYK as Adobe applications write it (inverted, which libjpeg signals by
// the Adobe marker) or plain.
inline void CmykToRgb(const JSAMPLE* cmyk, bool inverted, uint8_t* rgb) {
    int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    rgb[0] = static_cast<uint8_t>(c * k / 255);
    rgb[1] = static_cast<uint8_t>(m * k / 255);
    rgb[2] = static_cast<uint8_t>(y * k / 255);
}

// Everything the decoder changes lives in the caller's frame and is reached
// through pointers, so nothing held in registers goes stale across the jump.
struct Output {
    QImage* image;
    std::vector<JSAMPLE>* row;
    std::string* error;
};

bool Decode(const unsigned char* data, unsigned long size, bool quantize, const Output& out) {
    jpeg_decompress_struct cinfo;
    ErrorManager jerr;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = ErrorExit;
    jerr.pub.emit_message = EmitMessage;
    jerr.pub.output_message = OutputMessage;
    jerr.message[0] = '\0';
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&cinfo);
        *out.error = jerr.message[0] ? jerr.message : "The JPEG picture is damaged";
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    if (quantize) {
        cinfo.quantize_colors = TRUE;
        cinfo.desired_number_of_colors = TJPEGImage::PaletteColours;
    }
    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        static_cast<int64_t>(cinfo.image_width) * cinfo.image_height > TJPEGImage::MaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        *out.error = "The JPEG picture is too large";
        return false;
    }
    jpeg_start_decompress(&cinfo);

    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    const bool inverted = cinfo.saw_Adobe_marker;
    if (quantize) {
        *out.image = QImage(width, height, QImage::Format_Indexed8);
        if (!out.image->isNull()) {
            QList<QRgb> table;
            for (int i = 0; i < cinfo.actual_number_of_colors; ++i) {
                JSAMPLE entry[4] = {0, 0, 0, 0};
                for (int c = 0; c < cinfo.out_color_components && c < 4; ++c) entry[c] = cinfo.colormap[c][i];
                uint8_t rgb[3] = {entry[0], entry[1], entry[2]};
                if (cmyk) CmykToRgb(entry, inverted, rgb);
                table.append(qRgb(rgb[0], rgb[1], rgb[2]));
            }
            out.image->setColorTable(table);
        }
    } else {
        *out.image = QImage(width, height, QImage::Format_RGB888);
    }
    if (out.image->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        *out.error = "Not enough memory for the JPEG picture";
        return false;
    }
    out.row->assign(static_cast<size_t>(width) * static_cast<size_t>(cinfo.output_components), 0);

    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rowPointer = out.row->data();
        if (jpeg_read_scanlines(&cinfo, &rowPointer, 1) != 1) ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
        uchar* line = out.image->scanLine(y);
        if (quantize) {
            std::copy(out.row->begin(), out.row->begin() + width, line);
        } else if (cmyk) {
            for (int x = 0; x < width; ++x) CmykToRgb(out.row->data() + 4 * x, inverted, line + 3 * x);
        } else {
            std::copy(out.row->begin(), out.row->begin() + 3 * width, line);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

bool TJPEGImage::LoadFromMemory(const void* data, size_t size) {
    image_ = QImage();
    error_ = AnsiString();
    if (!data || size == 0) {
        error_ = "No JPEG data";
        return false;
    }
    if (size > 0xFFFFFFFFu) {
        error_ = "The JPEG picture is too large";
        return false;
    }
    QImage decoded;
    std::vector<JSAMPLE> row;
    std::string error;
    bool ok = Decode(static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), DisplayDepth() <= 8,
                     Output{&decoded, &row, &error});
    if (!ok) {
        error_ = AnsiString::FromUtf8(error);
        return false;
    }
    image_ = decoded;
    return true;
}

bool TJPEGImage::LoadFromStream(TStream& stream) {
    const int64_t remaining = stream.Remaining();
    if (remaining <= 0 || remaining > int64_t{256} * 1024 * 1024) {
        image_ = QImage();
        error_ = remaining <= 0 ? "No JPEG data" : "The JPEG picture is too large";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(remaining));
    stream.ReadBuffer(bytes.data(), remaining);
    return LoadFromMemory(bytes.data(), bytes.size());
}

void TJPEGImage::AssignTo(TBitmap& bitmap) const { bitmap.Assign(image_); }

void TJPEGImage::SetDisplayDepth(int bitsPerPixel) { g_depthOverride = bitsPerPixel > 0 ? bitsPerPixel : 0; }

int TJPEGImage::DisplayDepth() {
    if (g_depthOverride > 0) return g_depthOverride;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->depth();
    }
    return 32;
}
