#pragma once

#include "core/base/Status.h"
#include "core/image/load/DecodedPicture.h"
#include "core/image/load/PictureFile.h"

namespace plaxon {

// One decoder per format, each reading `file` from its start. Their errors are the reason
// alone; the caller names the file. Alpha and transparency are dropped: a pixel keeps its
// colour (a transparent GIF pixel is black).
Result<DecodedPicture> loadPng(PictureFile& file, const DecodeContext& context);
Result<DecodedPicture> loadJpeg(PictureFile& file, const DecodeContext& context);
Result<DecodedPicture> loadGif(PictureFile& file, const DecodeContext& context);
Result<DecodedPicture> loadWebp(PictureFile& file, const DecodeContext& context);
Result<DecodedPicture> loadBmp(PictureFile& file, const DecodeContext& context);
Result<DecodedPicture> loadPnm(PictureFile& file, const DecodeContext& context);

}  // namespace plaxon
