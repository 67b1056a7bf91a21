// The platform's streams: the abstract TStream, memory streams and file
// streams. File names are Unicode strings, given to the system as UTF-8.
#pragma once

#include "platform/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qk {

// What a Seek offset counts from.
enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes read and written at a position.
class TStream : public TObject {
  QK_CLASS(TStream, TObject)
public:
  // Read and Write move up to count bytes and return how many they moved.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  // Returns the new position.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size();  // found by seeking to the end and back
  // Cuts or extends the stream (with zero bytes); a position past the end moves back to it.
  virtual void SetSize(std::int64_t newSize) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }  // from the start
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }

  // All or nothing: EReadError "Stream read error" / EWriteError "Stream
  // write error" when fewer bytes move.
  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);

  // Copies count bytes from the source's position; a count of 0 or less
  // copies the whole source from its start. Returns the bytes copied.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// A stream over bytes in memory; reading, seeking and saving.
class TCustomMemoryStream : public TStream {
  QK_CLASS(TCustomMemoryStream, TStream)
public:
  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return FSize; }

  const void* Memory() const { return FMemory; }  // the first byte; valid as Bytes is
  // Every byte, whatever the position; valid until the stream next changes.
  std::string_view Bytes() const { return {FMemory, static_cast<size_t>(FSize)}; }
  void SaveToStream(TStream& stream) { stream.WriteBuffer(FMemory, FSize); }  // every byte
  void SaveToFile(const String& fileName);  // every byte, into the file made anew in place

protected:
  // The bytes read from now on (the position stays).
  void SetPointer(const char* memory, std::int64_t size);
  std::int64_t FPosition = 0;

private:
  const char* FMemory = nullptr;
  std::int64_t FSize = 0;
};

// A growable stream that owns its bytes.
class TMemoryStream : public TCustomMemoryStream {
  QK_CLASS(TMemoryStream, TCustomMemoryStream)
public:
  TMemoryStream() = default;

  // Writes at the position, growing the stream as needed (a gap left by a
  // seek past the end becomes zero bytes); moves every byte.
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  void SetSize(std::int64_t newSize) override;

  void* Memory() { return FData.data(); }  // writable, until the size next changes
  void Clear();  // no bytes, position 0
  // Replaces the content with the whole of the stream, from its start.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const String& fileName);  // the same with the file's bytes

protected:
  // Adopts the bytes without copying them; the position stays at 0.
  explicit TMemoryStream(std::string bytes);

private:
  void Adopt(std::string bytes);
  std::string FData;
};

// A memory stream that starts with the given bytes.
class TBytesStream : public TMemoryStream {
  QK_CLASS(TBytesStream, TMemoryStream)
public:
  explicit TBytesStream(std::string bytes) : TMemoryStream(std::move(bytes)) {}
};

// Reads bytes that someone else owns, without copying them; the bytes must
// outlive the stream. Writing moves nothing.
class TReadOnlyMemoryStream : public TCustomMemoryStream {
  QK_CLASS(TReadOnlyMemoryStream, TCustomMemoryStream)
public:
  explicit TReadOnlyMemoryStream(std::string_view bytes) { SetPointer(bytes.data(), static_cast<std::int64_t>(bytes.size())); }
  std::int64_t Write(const void*, std::int64_t) override { return 0; }
  void SetSize(std::int64_t newSize) override;  // EWriteError "Stream write error"
};

// File modes; the share flags are accepted and ignored.
constexpr std::uint16_t fmCreate = 0xFF00;
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmExclusive = 0x0004;  // with fmCreate: fail when the file exists
constexpr std::uint16_t fmShareCompat = 0x0000;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyRead = 0x0030;
constexpr std::uint16_t fmShareDenyNone = 0x0040;

// fmCreate makes a new empty file (EFCreateError "Cannot create file "%s".
// %s" when it cannot); the open modes need an existing file that is not a
// folder (EFOpenError "Cannot open file "%s". %s"). The second %s is the
// system's reason. Read and Write raise EReadError / EWriteError when the
// system fails.
class TFileStream : public TStream {
  QK_CLASS(TFileStream, TStream)
public:
  // mode: fmCreate (with fmExclusive) or one of the open modes, with share flags.
  TFileStream(const String& fileName, std::uint16_t mode);
  ~TFileStream() override;

  const String& FileName() const { return FFileName; }

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;
  void SetSize(std::int64_t newSize) override;

private:
  String FFileName;
  int FHandle = -1;
};

// The whole file in one read; EFOpenError as TFileStream raises it.
std::string ReadFileBytes(const String& fileName);

}  // namespace qk
