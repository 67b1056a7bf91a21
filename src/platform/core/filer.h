// The filer: what form streaming offers a persistent object in
// DefineProperties to store data beyond its published properties. The
// reader and writer of the stream formats implement it (platform/streams);
// objects only declare their extra properties here:
//
//   void TMyComponent::DefineProperties(TFiler& filer) {
//     inherited::DefineProperties(filer);
//     filer.DefineBinaryProperty(u"Data", [this](TStream& s) { ReadData(s); },
//                                [this](TStream& s) { WriteData(s); }, HasData());
//   }
#pragma once

#include "platform/core/string.h"

#include <functional>

namespace qk {

class TPersistent;
class TReader;
class TWriter;
class TStream;

// The readers and writers of defined properties (TFiler).
using TReaderProc = std::function<void(TReader& reader)>;
using TWriterProc = std::function<void(TWriter& writer)>;
using TStreamProc = std::function<void(TStream& stream)>;

// The reader or the writer at work, as an object's DefineProperties sees it.
class TFiler {
public:
  virtual ~TFiler() = default;

  // A value of its own (read and written through the reader and writer:
  // Booleans, integers, strings, lists); hasData says whether writing it
  // is worth it. Either procedure may be empty.
  virtual void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData,
                              bool hasData) = 0;
  // A block of bytes: readData gets a stream over exactly the block;
  // writeData appends the block to the stream it gets.
  virtual void DefineBinaryProperty(const String& name, TStreamProc readData,
                                    TStreamProc writeData, bool hasData) = 0;
  // While writing a form that inherits from another, the same object in the
  // ancestor form, to decide whether data differs; nullptr otherwise.
  virtual TPersistent* Ancestor() const { return nullptr; }
};

}  // namespace qk
