// Forms that read their design from the resources registered for their
// class and its ancestors.
#include "platform/core/classregistry.h"
#include "platform/core/exceptions.h"
#include "platform/core/published.h"
#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/formclasses_p.h"
#include "platform/streams/componentstreams.h"
#include "platform/streams/formresources.h"
#include "platform/streams/textform.h"
#include "platform/core/utf.h"
#include "platform/streams/globalfixups_p.h"
#include "platform/streams/writer.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk::test {
namespace {

// Logs each Loaded with the caption it saw, so that a second pass shows.
class TLoggedLabel : public TLabel {
  // Declares the class's own information, so that the name TLoggedLabel in a design finds this
  // class and not TLabel, whose Loaded logs nothing here.
  QK_CLASS(TLoggedLabel, TLabel)
public:
  using TLabel::TLabel;
  // The log is a function's static and so outlives each test. SetUp clears it, and a loop that
  // reads a design more than once clears it again before each round.
  static std::vector<String>& Log() {
    static std::vector<String> log;
    return log;
  }
  // The caption is taken at the moment of the call. A Loaded that ran before a descendant's
  // resource was read would log the ancestor's text, such as lblTwo=two where lblTwo=zwei is
  // expected.
  void Loaded() override {
    inherited::Loaded();
    Log().push_back(Name() + u"=" + Caption());
  }
};

// Top of the hierarchy under test. It has no fields for its components; the tests reach them
// through FindComponent.
class TfrmBase : public TForm {
  QK_CLASS(TfrmBase, TForm)
public:
  using TForm::TForm;
};

// Read in two steps when both have resources: first the design of TfrmBase, then its own on top of
// the components that one created.
class TfrmDerived : public TfrmBase {
  QK_CLASS(TfrmDerived, TfrmBase)
public:
  using TfrmBase::TfrmBase;
};

// A class between the two without a resource of its own.
class TfrmMiddle : public TfrmBase {
  QK_CLASS(TfrmMiddle, TfrmBase)
public:
  using TfrmBase::TfrmBase;
};

// Two steps below TfrmBase, so the search for designs has to pass over TfrmMiddle, which has none,
// and still go on to the next ancestor.
class TfrmLeaf : public TfrmMiddle {
  QK_CLASS(TfrmLeaf, TfrmMiddle)
public:
  using TfrmMiddle::TfrmMiddle;
};

// Shows its form from Loaded, which asks the form to complete itself while
// its design is still being read.
class TShowingLabel : public TLabel {
  QK_CLASS(TShowingLabel, TLabel)
public:
  using TLabel::TLabel;
  // The cast gives null for an owner that is no form, and then nothing is shown.
  void Loaded() override {
    inherited::Loaded();
    if (auto form = As<TCustomForm>(Owner())) form->Show();
  }
};

class TfrmShowing : public TForm {
  QK_CLASS(TfrmShowing, TForm)
public:
  using TForm::TForm;
};

// Its design refers to a control by the qualified name frmTarget.edTarget, which lies in a
// TfrmTarget and not in the form itself.
class TfrmRefs : public TForm {
  QK_CLASS(TfrmRefs, TForm)
public:
  using TForm::TForm;
};

class TfrmTarget : public TForm {
  QK_CLASS(TfrmTarget, TForm)
public:
  using TForm::TForm;
};

QK_IMPLEMENT_CLASS(TLoggedLabel)
QK_IMPLEMENT_CLASS(TShowingLabel)
QK_IMPLEMENT_CLASS(TfrmShowing)
QK_IMPLEMENT_CLASS(TfrmRefs)
QK_IMPLEMENT_CLASS(TfrmTarget)
QK_IMPLEMENT_CLASS(TfrmBase)
QK_IMPLEMENT_CLASS(TfrmDerived)
QK_IMPLEMENT_CLASS(TfrmMiddle)
QK_IMPLEMENT_CLASS(TfrmLeaf)

const char* const BaseText =
    "object frmBase: TfrmBase\n"
    "  Caption = 'Base'\n"
    "  object lblOne: TLoggedLabel\n"
    "    Caption = 'one'\n"
    "  end\n"
    "  object lblTwo: TLoggedLabel\n"
    "    Caption = 'two'\n"
    "    FocusControl = edName\n"
    "  end\n"
    "  object edName: TEdit\n"
    "    Text = 'name'\n"
    "  end\n"
    "end\n";

// An "inherited" entry changes a component the ancestor's design has made, while "object" creates
// a new one. lblOne and edName are not mentioned and stay as BaseText left them, so the form ends
// with 3 + 1 = 4 components.
const char* const DerivedText =
    "inherited frmDerived: TfrmDerived\n"
    "  Caption = 'Derived'\n"
    "  inherited lblTwo: TLoggedLabel\n"
    "    Caption = 'zwei'\n"
    "  end\n"
    "  object lblThree: TLoggedLabel\n"
    "    Caption = 'three'\n"
    "  end\n"
    "end\n";

// Gives the binary form of a design text, so that one design can be registered in both formats.
// The bytes are copied into a string because the stream ends with the function.
std::string BinaryOfText(const char* text) {
  TReadOnlyMemoryStream input{std::string_view(text)};
  TMemoryStream binary;
  ObjectTextToBinary(input, binary);
  return std::string(binary.Bytes());
}

// Resources are registered by class name for the whole process, not for one form. Each test
// therefore starts with the classes known and an empty log, and takes its resources away at the
// end.
class FormDesign : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterFormClasses();
    // Classes named in a design are created by name, so they must be registered before a form
    // reads it. TfrmLeaf is missing here because its test constructs it directly; the classes for
    // references and for showing are registered by the tests that use them.
    RegisterClasses({TLoggedLabel::StaticClass(), TShowingLabel::StaticClass(), TfrmBase::StaticClass(),
                     TfrmDerived::StaticClass()});
    TLoggedLabel::Log().clear();
  }
  void TearDown() override {
    // The list holds each name that some test registers, whether or not the current test did, so
    // removing an absent name has to be harmless. A test that registers another name must add it
    // here, or its design stays for the tests that follow.
    for (const char16_t* name : {u"TfrmBase", u"TfrmDerived", u"TfrmLeaf", u"TForm", u"TfrmShowing", u"TfrmRefs",
                                 u"TfrmTarget"})
      UnregisterFormResource(name);
  }
};

TEST_F(FormDesign, AFormReadsTheResourceOfItsClassInEitherFormat) {
  // The second round registers the binary design over the text of the first, and the same
  // expectations must hold for both.
  for (const bool asText : {true, false}) {
    RegisterFormResource(u"TfrmBase", asText ? std::string(BaseText) : BinaryOfText(BaseText));
    TLoggedLabel::Log().clear();
    // The constructor alone reads no design; AfterConstruction does. It is called by hand here,
    // while forms made through CreateForm need no such call.
    auto form = std::make_unique<TfrmBase>(nullptr);
    form->AfterConstruction();
    EXPECT_EQ(form->Name(), u"frmBase");
    EXPECT_EQ(form->Caption(), u"Base");
    ASSERT_EQ(form->ComponentCount(), 3) << asText;
    auto two = static_cast<TLabel*>(form->FindComponent(u"lblTwo"));
    EXPECT_EQ(two->Caption(), u"two");
    // In the text lblTwo names edName before edName exists, so the reference can be set only once
    // the later component has been created.
    EXPECT_EQ(two->FocusControl(), form->FindComponent(u"edName"));
    // Only the two logged labels appear, in the order of the design; edName is a plain TEdit and
    // logs nothing.
    EXPECT_EQ(TLoggedLabel::Log(), (std::vector<String>{u"lblOne=one", u"lblTwo=two"}));
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    // Done once: a second call reads nothing again.
    form->AfterConstruction();
    EXPECT_EQ(form->ComponentCount(), 3);
  }
}

TEST_F(FormDesign, AnInheritedFormReadsItsAncestorThenItselfWithOneLoadedPass) {
  struct Case {
    const char* title;
    bool derivedHasResource;
    std::vector<String> loaded;
    String caption;
    int components;
  };
  // With both resources lblTwo is first given "two" and then "zwei", and only the second may be
  // logged. With the ancestor's alone, its three components and its caption remain.
  const Case cases[] = {
      {"ancestor and own", true, {u"lblOne=one", u"lblTwo=zwei", u"lblThree=three"}, u"Derived", 4},
      {"ancestor only", false, {u"lblOne=one", u"lblTwo=two"}, u"Base", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    RegisterFormResource(u"TfrmBase", BaseText);
    // The earlier case has registered a design for TfrmDerived, so the case without one must
    // remove it explicitly.
    if (c.derivedHasResource)
      RegisterFormResource(u"TfrmDerived", DerivedText);
    else
      UnregisterFormResource(u"TfrmDerived");
    TLoggedLabel::Log().clear();
    TfrmDerived* form = nullptr;
    Application()->CreateForm(form);
    // The form is freed at the end of the round, because the shared application outlives the test
    // and a living form would keep its name taken.
    std::unique_ptr<TfrmDerived> owned(form);
    // A Loaded pass after each resource would log lblOne=one and lblTwo=two first, and then the
    // labels once more.
    EXPECT_EQ(TLoggedLabel::Log(), c.loaded) << "Loaded once per component, after the last resource";
    EXPECT_EQ(form->Caption(), c.caption);
    EXPECT_EQ(form->ComponentCount(), c.components);
    // The form's name is that of the last resource read: frmDerived replaces frmBase, and without
    // a resource of its own the ancestor's name stays.
    EXPECT_EQ(form->Name(), c.derivedHasResource ? u"frmDerived" : u"frmBase");
  }
}

TEST_F(FormDesign, AClassWithoutAResourceReadsItsNearestAncestors) {
  RegisterFormResource(u"TfrmBase", BaseText);
  // The design changes lblOne, which neither TfrmLeaf nor TfrmMiddle creates. It can be read only
  // if the design of TfrmBase was found and read before it.
  RegisterFormResource(u"TfrmLeaf",
                       "inherited frmLeaf: TfrmLeaf\n  inherited lblOne: TLoggedLabel\n    Caption = 'uno'\n  end\nend\n");
  TfrmLeaf form(nullptr);
  form.AfterConstruction();
  EXPECT_EQ(TLoggedLabel::Log(), (std::vector<String>{u"lblOne=uno", u"lblTwo=two"}));
  // The platform's own form class has no design of its own to read.
  RegisterFormResource(u"TForm", BaseText);
  TForm plain(nullptr);
  plain.AfterConstruction();
  // Had the design registered under TForm been read, the count would be 3.
  EXPECT_EQ(plain.ComponentCount(), 0);
}

TEST_F(FormDesign, AFailingResourceLeavesNothingHalfRead) {
  RegisterFormResource(u"TfrmBase", BaseText);
  // The order matters: lblNew is created before lblMissing fails. At the time of the error there
  // are three components from the ancestor and one from this design to take back.
  RegisterFormResource(u"TfrmDerived",
                       "inherited frmDerived: TfrmDerived\n  object lblNew: TLoggedLabel\n    Caption = 'new'\n"
                       "  end\n  inherited lblMissing: TLoggedLabel\n  end\nend\n");
  TfrmDerived form(nullptr);
  try {
    form.AfterConstruction();
    FAIL() << "no error";
  } catch (const EReadError& e) {
    // The message names the component being read first and then the cause. An exception of another
    // type is not caught here and fails the test as well.
    EXPECT_EQ(e.Message(), u"Error reading lblMissing: Ancestor for 'lblMissing' not found");
  }
  EXPECT_EQ(form.ComponentCount(), 0) << "what both resources created is freed";
  // The Loaded pass comes after the last resource, so a failure in the second leaves even the
  // labels of the first without a call.
  EXPECT_TRUE(TLoggedLabel::Log().empty());
  // The loading state must be left on the way out through the exception too.
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

// A window opened again while the first is not yet freed (closed, hidden):
// the platform's reader names it Name_1, Name_2, ...; the inherited form's
// own name (the descendant's) is the one made unique.
TEST_F(FormDesign, AFormMadeWhileAnotherOfItsNameLivesGetsANameOfItsOwn) {
  RegisterFormResource(u"TfrmBase", BaseText);
  RegisterFormResource(u"TfrmDerived", DerivedText);
  // An application of its own keeps the count of living forms to those this test makes, and it
  // owns them until it goes.
  TApplication app(nullptr);
  std::vector<String> names;
  // Starts as three null pointers, which CreateForm fills through the reference.
  std::vector<TfrmDerived*> forms(3);
  for (auto& form : forms) {
    app.CreateForm(form);
    names.push_back(form->Name());
  }
  EXPECT_EQ(names, (std::vector<String>{u"frmDerived", u"frmDerived_1", u"frmDerived_2"}));
  // Deleting the first form gives its name back while frmDerived_1 and frmDerived_2 live on. The
  // next form must take frmDerived again and not go on to frmDerived_3.
  delete forms[0];
  TfrmDerived* again = nullptr;
  app.CreateForm(again);
  EXPECT_EQ(again->Name(), u"frmDerived") << "a name that is free again is taken";
}

TEST_F(FormDesign, AFormThatFailsToComeUpIsFreedAndBlocksNoOther) {
  RegisterFormResource(u"TfrmBase", BaseText);
  RegisterFormResource(u"TfrmDerived", "inherited frmDerived: TfrmDerived\n  inherited lblMissing: TLoggedLabel\n"
                                       "  end\nend\n");
  TApplication app(nullptr);
  TfrmDerived* failed = nullptr;
  // The ancestor's design is read without error, so the failure comes when the form already has
  // components and a name.
  EXPECT_THROW(app.CreateForm(failed), EReadError);
  EXPECT_EQ(failed, nullptr);
  EXPECT_EQ(app.ComponentCount(), 0) << "no half-read form keeps its name";
  // A form that failed must not be left behind as the main form; the next one that succeeds takes
  // that place.
  EXPECT_EQ(app.MainForm(), nullptr);
  RegisterFormResource(u"TfrmDerived", DerivedText);
  TfrmDerived* form = nullptr;
  app.CreateForm(form);
  // The name without a suffix shows that no trace of the failed form was in the way.
  EXPECT_EQ(form->Name(), u"frmDerived");
  EXPECT_EQ(app.MainForm(), form);
}

TEST_F(FormDesign, AMalformedTextResourceIsRefusedWhenRegistered) {
  // The text ends where the caption's value should stand. The error comes at registration and not
  // when a form is first read, and nothing is stored under the name.
  EXPECT_THROW(RegisterFormResource(u"TfrmBase", "object frmBase: TfrmBase\n  Caption = \n"), EParserError);
  EXPECT_FALSE(HasFormResource(u"TfrmBase"));
  RegisterFormResource(u"TfrmBase", BaseText);
  // Class names are looked up without regard to case.
  EXPECT_TRUE(HasFormResource(u"tfrmbase"));
}

// The way back from BinaryOfText: turns a written stream into design text, whose UTF-8 bytes
// become a String.
String TextOf(std::string_view binary) {
  TReadOnlyMemoryStream input(binary);
  TMemoryStream text;
  ObjectBinaryToText(input, text);
  return Utf8ToString(text.Bytes());
}

TEST_F(FormDesign, AFormWrittenAgainstItsAncestorHoldsOnlyWhatDiffersAndReadsBackTheSame) {
  RegisterFormResource(u"TfrmBase", BaseText);
  RegisterFormResource(u"TfrmDerived", DerivedText);
  TfrmDerived form(nullptr);
  form.AfterConstruction();
  auto* one = static_cast<TLabel*>(form.FindComponent(u"lblOne"));
  auto* two = static_cast<TLabel*>(form.FindComponent(u"lblTwo"));
  // A cleared value still differs from the ancestor's and has to be written. If it were left out,
  // reading would bring back "one" from the ancestor's design.
  one->SetCaption(String());           // the ancestor's text cleared
  two->SetFocusControl(nullptr);       // the ancestor's reference cleared
  TMemoryStream stream;
  WriteInheritedComponent(stream, &form, TForm::StaticClass());
  const String text = TextOf(stream.Bytes());

  struct Expect {
    const char16_t* fragment;
    bool present;
  };
  // Each fragment follows from a comparison with BaseText: "zwei" against "two", nil against
  // edName, the empty caption against "one". edName must be missing altogether, both as a
  // component and as the value of a reference.
  const Expect expectations[] = {
      {u"inherited frmDerived: TfrmDerived\n  Caption = 'Derived'", true},
      {u"  inherited lblOne: TLoggedLabel\n    Caption = ''\n  end", true},
      {u"  inherited lblTwo: TLoggedLabel\n    Caption = 'zwei'\n    FocusControl = nil\n  end", true},
      {u"  object lblThree: TLoggedLabel\n", true},  // new: written whole
      {u"edName", false},  // nothing of it differs
      {u"object lblOne", false},
  };
  for (const Expect& e : expectations) EXPECT_EQ(text.find(e.fragment) != String::npos, e.present) << StringToUtf8(text);

  // Read back over the ancestor: the same form.
  RegisterFormResource(u"TfrmDerived", std::string(stream.Bytes()));
  // Its own design is now the stream written above instead of DerivedText, read over the unchanged
  // design of TfrmBase.
  TfrmDerived again(nullptr);
  again.AfterConstruction();
  // Comparing the complete texts covers the inherited components that the written stream left out.
  EXPECT_EQ(WriteComponentToText(&again), WriteComponentToText(&form));
}

TEST_F(FormDesign, WithoutAnAncestorResourceTheWholeFormIsWritten) {
  RegisterFormResource(u"TfrmBase", BaseText);
  TfrmBase form(nullptr);
  form.AfterConstruction();
  TMemoryStream stream;
  WriteInheritedComponent(stream, &form, TForm::StaticClass());
  // With no ancestor design to compare against, nothing can be omitted, so the result equals the
  // form written by itself.
  EXPECT_EQ(TextOf(stream.Bytes()), WriteComponentToText(&form));
}

TEST_F(FormDesign, AReferenceToAFormNotYetCreatedWaitsForIt) {
  RegisterClasses({TfrmRefs::StaticClass(), TfrmTarget::StaticClass()});
  RegisterFormResource(u"TfrmRefs",
                       "object frmRefs: TfrmRefs\n  object lblRef: TLabel\n    FocusControl = frmTarget.edTarget\n"
                       "  end\nend\n");
  RegisterFormResource(u"TfrmTarget", "object frmTarget: TfrmTarget\n  object edTarget: TEdit\n  end\nend\n");
  // The count covers the whole process, so the test compares with the value at the start and does
  // not expect zero.
  const int pendingBefore = PendingGlobalFixupCount();

  auto refs = std::make_unique<TfrmRefs>(nullptr);
  refs->AfterConstruction();  // no "Component frmTarget.edTarget not found"
  auto* label = static_cast<TLabel*>(refs->FindComponent(u"lblRef"));
  EXPECT_EQ(label->FocusControl(), nullptr);
  // One reference waits, that of lblRef; the form itself has been read without error.
  EXPECT_EQ(PendingGlobalFixupCount(), pendingBefore + 1);

  auto target = std::make_unique<TfrmTarget>(nullptr);
  target->AfterConstruction();
  // Reading the design of frmTarget supplies the missing name, and the waiting reference in the
  // other form is set without any call on that form.
  EXPECT_EQ(label->FocusControl(), target->FindComponent(u"edTarget"));
  EXPECT_EQ(PendingGlobalFixupCount(), pendingBefore);
  target.reset();
  EXPECT_EQ(label->FocusControl(), nullptr) << "cleared when the other form goes";

  // A form destroyed while its reference waits leaves nothing behind.
  refs.reset();
  // The target has been freed, so the reference of this second form has to wait again. Destroying
  // the form must take its entry out of the pending list.
  auto waiting = std::make_unique<TfrmRefs>(nullptr);
  waiting->AfterConstruction();
  waiting.reset();
  EXPECT_EQ(PendingGlobalFixupCount(), pendingBefore);
  TfrmTarget later(nullptr);
  later.AfterConstruction();  // nothing to set into the freed form
}

TEST_F(FormDesign, AnUnknownNameOfTheFormItselfStillFails) {
  RegisterClasses({TfrmRefs::StaticClass()});
  // The name has no form in front, so it can only mean a component of this form. Waiting could not
  // help, and the error comes at once.
  RegisterFormResource(u"TfrmRefs",
                       "object frmRefs: TfrmRefs\n  object lblRef: TLabel\n    FocusControl = edMissing\n  end\nend\n");
  TfrmRefs form(nullptr);
  try {
    form.AfterConstruction();
    FAIL() << "no error";
  } catch (const EReadError& e) {
    // For a reference the message also names the property, where a missing ancestor names only the
    // component.
    EXPECT_EQ(e.Message(), u"Error reading lblRef.FocusControl: Component edMissing not found");
  }
}

TEST_F(FormDesign, AFormShownWhileItsDesignIsReadIsReadOnce) {
  RegisterClasses({TfrmShowing::StaticClass()});
  // TShowingLabel calls Show from its Loaded, while AfterConstruction is still at work. The form
  // must not start on its design a second time.
  RegisterFormResource(u"TfrmShowing",
                       "object frmShowing: TfrmShowing\n  object lblShow: TShowingLabel\n    Caption = 'x'\n  end\n"
                       "  object lblOther: TLabel\n  end\nend\n");
  int created = 0;
  auto form = std::make_unique<TfrmShowing>(nullptr);
  // Set before AfterConstruction, since that call fires the event.
  form->OnCreate = [&created](TObject*) { ++created; };
  form->AfterConstruction();
  EXPECT_EQ(form->ComponentCount(), 2);
  // Both ways to complete the form meet here, Show and AfterConstruction, and the event may still
  // come only once.
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(form->Visible());
}

}  // namespace
}  // namespace qk::test
