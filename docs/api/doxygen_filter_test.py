#!/usr/bin/env python3
"""Tests of doxygen_filter.py: each case is a header and the text doxygen
must be handed for it (run by scripts/docs before the reference is made)."""
import os
import sys
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from doxygen_filter import filtered, plain, repeated  # noqa: E402

# Comment text and what doxygen must be handed to show it as written:
# between quotes and in code it shows every character as it stands.
PLAIN_CASES = [
    ("a <b> & 50% of $x, #1 @c \\n", "a \\<b\\> \\& 50\\% of \\$x, \\#1 \\@c \\\\n"),
    ('"List index out of bounds (%d)" for <n>', '"List index out of bounds (%d)" for \\<n\\>'),
    ('"Cannot open\nfile %s" & more', '"Cannot open\nfile %s" \\& more'),
    ('5" wide & %s', '5" wide \\& \\%s'),
    ("quoted with '\"' where %s needs \"%d\"", "quoted with '\"' where \\%s needs \"%d\""),
    ("after `$` or `<T>` & %s", "after `$` or `<T>` \\& \\%s"),
    ('escapes (\\" \\n), a "\\x" & more', 'escapes (\\\\\\" \\\\n), a "\\x" \\& more'),
]

# Each case: a header and the text doxygen must be handed for it (None: the
# header as it stands).
CASES = {
    "opening comment, declaration comment, trailing comment, comment in a body": (
        """
        // Why the header exists.
        #pragma once
        namespace qk {
        // Counts.
        int Count();  // never negative
        inline int Twice(int n) {
          // plain: inside a body
          return 2 * n;
        }
        }  // namespace qk
        """,
        """
        /** Why the header exists. \\file */
        #pragma once
        namespace qk {
        /// Counts.
        int Count();  ///< never negative
        inline int Twice(int n) {
          // plain: inside a body
          return 2 * n;
        }
        }  // namespace qk
        """),
    "a comment alone above a run describes each declaration, however many lines it spans": (
        """
        struct TSet {
          // Union, intersection and difference. Each makes a new set; the
          // operands stay as they are.
          TSet operator+(TSet b) const { return b; }
          TSet operator*(TSet b) const {
            return b;
          }
          TSet Difference(TSet a,
                          TSet b) const;

          int Other();
        };
        """,
        """
        struct TSet {
          /// Union, intersection and difference. Each makes a new set; the
          /// operands stay as they are.
          TSet operator+(TSet b) const { return b; }
          TSet operator*(TSet b) const {
            return b;
          }  ///< Union, intersection and difference. \\details Each makes a new set; the operands stay as they are.
          TSet Difference(TSet a,
                          TSet b) const;  ///< Union, intersection and difference. \\details Each makes a new set; the operands stay as they are.

          int Other();
        };
        """),
    "among commented members a comment reaches its setter, overloads and the members it names": (
        """
        class TList {
        public:
          // The text; "&" marks the accelerator.
          const String& Caption() const;
          void SetCaption(const String& value);
          bool Enabled() const;
          void SetEnabled(bool value);
          // The linked container.
          TqkCustomLang* qkLang() const;
          void SetqkLang(TqkCustomLang* value);
          // Add and Insert put s in the list.
          int Add(const String& s);
          int Add(const Char* s);
          void Insert(int index, const String& s);
          void Clear();
          void Delete(int index);
          // The number of items.
          int Count() const;
        };
        """,
        """
        class TList {
        public:
          /// The text; "&" marks the accelerator.
          const String& Caption() const;
          void SetCaption(const String& value);  ///< The text; "&" marks the accelerator.
          bool Enabled() const;
          void SetEnabled(bool value);
          /// The linked container.
          TqkCustomLang* qkLang() const;
          void SetqkLang(TqkCustomLang* value);  ///< The linked container.
          /// Add and Insert put s in the list.
          int Add(const String& s);
          int Add(const Char* s);  ///< Add and Insert put s in the list.
          void Insert(int index, const String& s);  ///< Add and Insert put s in the list.
          void Clear();
          void Delete(int index);
          /// The number of items.
          int Count() const;
        };
        """),
    "a trailing comment reaches the setter below, and a member's own comment ends a run": (
        """
        class TStrings {
        public:
          // The items joined by Delimiter.
          String DelimitedText() const;
          void SetDelimitedText(StringView text);
          Char Delimiter() const;  // "," by default
          void SetDelimiter(Char delimiter);
          bool StrictDelimiter() const;
        };
        """,
        """
        class TStrings {
        public:
          /// The items joined by Delimiter.
          String DelimitedText() const;
          void SetDelimitedText(StringView text);  ///< The items joined by Delimiter.
          Char Delimiter() const;  ///< "," by default
          void SetDelimiter(Char delimiter);  ///< "," by default
          bool StrictDelimiter() const;
        };
        """),
    "no run past a blank line, an access specifier, a preprocessor line or the scope's end; none for overrides": (
        """
        class TControl {
          // Not a description: a blank line follows.

          void Paint();
          // Shown or not.
          bool Visible() const;
        protected:
          void SetVisible(bool value);
          // True for a control that takes Enter itself.
          virtual bool WantsReturn() const;
          void Resized() override;
          // Painted when set.
          bool Flat() const;
        #ifdef QK_EXTRA
          void SetFlat(bool value);
        #endif
          // The last.
          int Last();
        };
        int After();
        """,
        """
        class TControl {
          // Not a description: a blank line follows.

          void Paint();
          /// Shown or not.
          bool Visible() const;
        protected:
          void SetVisible(bool value);
          /// True for a control that takes Enter itself.
          virtual bool WantsReturn() const;
          void Resized() override;
          /// Painted when set.
          bool Flat() const;
        #ifdef QK_EXTRA
          void SetFlat(bool value);
        #endif
          /// The last.
          int Last();
        };
        int After();
        """),
    "a heading stays a plain comment and starts no run; the lines under it that reach a member do": (
        """
        class TqkLang {
          // ---- Entry lists (each owned), keyed by
          // component name.
          TStrings* Captions() const;
          TStrings* Hints() const;
          // ---- Languages
          // The language the form shows.
          int ActiveLanguage() const;
          void SetActiveLanguage(int value);
          int Count() const;
        };
        """,
        """
        class TqkLang {
          // ---- Entry lists (each owned), keyed by
          // component name.
          TStrings* Captions() const;
          TStrings* Hints() const;
          // ---- Languages
          /// The language the form shows.
          int ActiveLanguage() const;
          void SetActiveLanguage(int value);  ///< The language the form shows.
          int Count() const;
        };
        """),
    "declaring macros: a run of events, and a class right after one keeps its members' comments": (
        """
        namespace qk {
        // Raised on a change.
        QK_EVENT(TChangeEvent, void(TObject * Sender))
        QK_EVENT(TOtherEvent, void(TObject * Sender))

        QK_EVENT(TCloseEvent, void(TObject * Sender))
        class TDialog {
          // The caption.
          String Caption;
        };
        """,
        """
        namespace qk {
        /// Raised on a change.
        QK_EVENT(TChangeEvent, void(TObject * Sender))
        QK_EVENT(TOtherEvent, void(TObject * Sender))  ///< Raised on a change.

        QK_EVENT(TCloseEvent, void(TObject * Sender))
        class TDialog {
          /// The caption.
          String Caption;
        };
        """),
    "among commented members a comment reaches a function's family, an override never": (
        """
        namespace qk {
        // EConvertError for a text that is no date or time.
        TDateTime StrToDate(StringView text, const TFormatSettings& settings);
        TDateTime StrToTime(StringView text, const TFormatSettings& settings);
        TDateTime StrToDateTime(StringView text, const TFormatSettings& settings);
        TDateTime EncodeDate(StringView text, const TFormatSettings& settings);
        // Setting a list copies its lines.
        void SetCaptions(TStrings* value);
        void SetDisplayLabels(TStrings* value);
        // The wide-string forms.
        String GetTextW(StringView textID);
        String GetTextOrDefinedW(StringView textID, int aDefined);
        // Plural forms with fall-backs.
        String GetTextOrDefaultPlural(StringView textID, std::int64_t n);
        String GetTextPluralW(StringView textID, std::int64_t n);
        // On a sorted list Add and AddObject insert at the sorted place.
        int Add(const String& s) override;
        int AddObject(const String& s, TObject* object) override;
        // The settings file.
        const String& IniFileName() const;
        const String& IniSection() const;
        // True while the control's value equals the action's.
        bool IsCaptionLinked() const override;
        bool IsHintLinked() const override;
        bool ReadDoublePayload();  // vaDouble, vaDate
        bool ReadCurrencyPayload();
        // Each raises unless the value type supports it.
        virtual std::int64_t GetOrd(const TObject* instance) const;
        virtual void SetOrd(TObject* instance, std::int64_t value) const;
        virtual double GetFloat(const TObject* instance) const;
        virtual void SetFloat(TObject* instance, double value) const;
        virtual bool Equals(const TObject* instance) const;
        // File modes.
        constexpr std::uint16_t fmCreate = 0xFF00;
        constexpr std::uint16_t fmOpenRead = 0x0000;
        constexpr std::uint16_t fmOpenReadWrite = 0x0002;
        constexpr std::uint16_t Other = 1;
        // The owners.
        TStrings* FOwners;
        TStrings* FOwnerNames;
        }  // namespace qk
        """,
        """
        namespace qk {
        /// EConvertError for a text that is no date or time.
        TDateTime StrToDate(StringView text, const TFormatSettings& settings);
        TDateTime StrToTime(StringView text, const TFormatSettings& settings);  ///< EConvertError for a text that is no date or time.
        TDateTime StrToDateTime(StringView text, const TFormatSettings& settings);  ///< EConvertError for a text that is no date or time.
        TDateTime EncodeDate(StringView text, const TFormatSettings& settings);
        /// Setting a list copies its lines.
        void SetCaptions(TStrings* value);
        void SetDisplayLabels(TStrings* value);  ///< Setting a list copies its lines.
        /// The wide-string forms.
        String GetTextW(StringView textID);
        String GetTextOrDefinedW(StringView textID, int aDefined);  ///< The wide-string forms.
        /// Plural forms with fall-backs.
        String GetTextOrDefaultPlural(StringView textID, std::int64_t n);
        String GetTextPluralW(StringView textID, std::int64_t n);
        /// On a sorted list Add and AddObject insert at the sorted place.
        int Add(const String& s) override;
        int AddObject(const String& s, TObject* object) override;  ///< On a sorted list Add and AddObject insert at the sorted place.
        /// The settings file.
        const String& IniFileName() const;
        const String& IniSection() const;
        /// True while the control's value equals the action's.
        bool IsCaptionLinked() const override;
        bool IsHintLinked() const override;
        bool ReadDoublePayload();  ///< vaDouble, vaDate
        bool ReadCurrencyPayload();
        /// Each raises unless the value type supports it.
        virtual std::int64_t GetOrd(const TObject* instance) const;
        virtual void SetOrd(TObject* instance, std::int64_t value) const;  ///< Each raises unless the value type supports it.
        virtual double GetFloat(const TObject* instance) const;  ///< Each raises unless the value type supports it.
        virtual void SetFloat(TObject* instance, double value) const;  ///< Each raises unless the value type supports it.
        virtual bool Equals(const TObject* instance) const;
        /// File modes.
        constexpr std::uint16_t fmCreate = 0xFF00;
        constexpr std::uint16_t fmOpenRead = 0x0000;  ///< File modes.
        constexpr std::uint16_t fmOpenReadWrite = 0x0002;  ///< File modes.
        constexpr std::uint16_t Other = 1;
        /// The owners.
        TStrings* FOwners;
        TStrings* FOwnerNames;
        }  // namespace qk
        """),
    "a heading of three dashes stays plain too": (
        """
        class TReader {
          // --- TFiler ---
          void DefineProperty(const String& name) override;
          void DefineBinaryProperty(const String& name) override;
        };
        """,
        None),
    "a class template's specialization is a class scope; a declaring macro takes its trailing comment": (
        """
        namespace qk {
        template <class R, class... A>
        class TEvent<R(A...)> : public TEventBase {
        public:
          TEvent() = default;  // unassigned
          // Runs the handler.
          R operator()(A... args) const;
        };
        QK_SET_TYPE(TFontStyles, TFontStyle)  // TFont::Style
        }  // namespace qk
        """,
        """
        namespace qk {
        template <class R, class... A>
        class TEvent<R(A...)> : public TEventBase {
        public:
          TEvent() = default;  ///< unassigned
          /// Runs the handler.
          R operator()(A... args) const;
        };
        QK_SET_TYPE(TFontStyles, TFontStyle)  ///< TFont::Style
        }  // namespace qk
        """),
    "enumerators keep their own trailing comments and take no run": (
        """
        enum class TKind {
          // The first.
          Plain,
          Picture,  // an image
        };
        """,
        """
        enum class TKind {
          /// The first.
          Plain,
          Picture,  ///< an image
        };
        """),
}


def lines_of(text):
    return textwrap.dedent(text).strip("\n").split("\n")


# A comment repeated after a member: its first sentence, as doxygen ends it
# (not inside quotes or code), is the brief description.
REPEATED_CASES = [
    ("One sentence & more.", "One sentence \\& more."),
    ("Loads <it>. Then it reads 50%. More.", "Loads \\<it\\>. \\details Then it reads 50\\%. More."),
    ('EConvertError "... %s", `a. b` e.g. this', 'EConvertError "... %s", `a. b` e.g. \\details this'),
    ('No sentence ends "in. here" & there', 'No sentence ends "in. here" \\& there'),
]


class FilterTest(unittest.TestCase):
    def test_plain(self):
        for text, expected in PLAIN_CASES:
            with self.subTest(text):
                self.assertEqual(plain(text), expected)

    def test_repeated(self):
        for text, expected in REPEATED_CASES:
            with self.subTest(text):
                self.assertEqual(repeated(text), expected)

    def test_cases(self):
        for name, (source, expected) in CASES.items():
            with self.subTest(name):
                self.assertEqual("\n".join(filtered(lines_of(source))), "\n".join(lines_of(expected or source)))

    def test_lines_are_neither_added_nor_removed(self):
        for name, (source, _) in CASES.items():
            with self.subTest(name):
                self.assertEqual(len(filtered(lines_of(source))), len(lines_of(source)))


if __name__ == "__main__":
    unittest.main()
