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

#include <gtest/gtest.h>

#include <memory>

namespace qk::test {
namespace {

// Logs each Loaded with the caption it saw, so that a second pass shows.
class TLoggedLabel : public TLabel {
  // Lets the reader find this class by the name in the design text. Without its own declaration it
  // would share TLabel's class information.
  QK_CLASS(TLoggedLabel, TLabel)
public:
  using TLabel::TLabel;
  // Shared by all instances, because the labels are created by the form reader and the tests
  // cannot hand them a log. It has to be cleared before each read that is checked.
  static std::vector<String>& Log() {
    static std::vector<String> log;
    return log;
  }
  void Loaded() override {
    inherited::Loaded();
    Log().push_back(Name() + u"=" + Caption());
  }
};

class TfrmBase : public TForm {
  QK_CLASS(TfrmBase, TForm)
public:
  using TForm::TForm;
};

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

class TfrmLeaf : public TfrmMiddle {
  QK_CLASS(TfrmLeaf, TfrmMiddle)
public:
  using TfrmMiddle::TfrmMiddle;
};

QK_IMPLEMENT_CLASS(TLoggedLabel)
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

// Here "inherited" changes a component that the ancestor's resource created, while "object"
// creates a new one. Read after BaseText, this gives lblTwo a new caption and adds lblThree.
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

// Turns a design text into the binary format, so that one design can be registered in both. The
// bytes are copied out because the stream ends with the function.
std::string BinaryOfText(const char* text) {
  TReadOnlyMemoryStream input{std::string_view(text)};
  TMemoryStream binary;
  ObjectTextToBinary(input, binary);
  return std::string(binary.Bytes());
}

class FormDesign : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterFormClasses();
    // The reader creates components by class name, so the label must be registered before a form
    // is read. TfrmLeaf is not registered, yet its resource is read, since the test constructs the
    // form itself.
    RegisterClasses({TLoggedLabel::StaticClass(), TfrmBase::StaticClass(), TfrmDerived::StaticClass()});
    TLoggedLabel::Log().clear();
  }
  void TearDown() override {
    // Registered resources outlive a test, and one left behind would change what the next test's
    // forms read. Tests register just some of these names, so removing an absent one must do no
    // harm.
    for (const char16_t* name : {u"TfrmBase", u"TfrmDerived", u"TfrmLeaf", u"TForm"})
      UnregisterFormResource(name);
  }
};

TEST_F(FormDesign, AFormReadsTheResourceOfItsClassInEitherFormat) {
  for (const bool asText : {true, false}) {
    // The second round registers the binary form under the same name without removing the text
    // first: the later registration replaces the earlier.
    RegisterFormResource(u"TfrmBase", asText ? std::string(BaseText) : BinaryOfText(BaseText));
    TLoggedLabel::Log().clear();
    auto form = std::make_unique<TfrmBase>(nullptr);
    // The design is read here and not in the constructor, so a form made without CreateForm needs
    // this call by hand.
    form->AfterConstruction();
    EXPECT_EQ(form->Name(), u"frmBase");
    EXPECT_EQ(form->Caption(), u"Base");
    ASSERT_EQ(form->ComponentCount(), 3) << asText;
    auto two = static_cast<TLabel*>(form->FindComponent(u"lblTwo"));
    EXPECT_EQ(two->Caption(), u"two");
    // In the text lblTwo names edName before edName exists, so the reference can be resolved only
    // after the later component has been created.
    EXPECT_EQ(two->FocusControl(), form->FindComponent(u"edName"));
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
  // With both resources, the base creates lblOne, lblTwo and edName, and the derived one adds
  // lblThree: 3 + 1 = 4 components. lblTwo logs "zwei" alone, because Loaded waits until the
  // derived resource has changed it. The edit does not log.
  const Case cases[] = {
      {"ancestor and own", true, {u"lblOne=one", u"lblTwo=zwei", u"lblThree=three"}, u"Derived", 4},
      {"ancestor only", false, {u"lblOne=one", u"lblTwo=two"}, u"Base", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    RegisterFormResource(u"TfrmBase", BaseText);
    // The first case leaves the derived resource registered, so the second has to remove it.
    if (c.derivedHasResource)
      RegisterFormResource(u"TfrmDerived", DerivedText);
    else
      UnregisterFormResource(u"TfrmDerived");
    TLoggedLabel::Log().clear();
    TfrmDerived* form = nullptr;
    Application()->CreateForm(form);
    // CreateForm completes the form and makes the global application its owner. Deleting it at the
    // end of each case keeps forms from piling up there.
    std::unique_ptr<TfrmDerived> owned(form);
    EXPECT_EQ(TLoggedLabel::Log(), c.loaded) << "Loaded once per component, after the last resource";
    EXPECT_EQ(form->Caption(), c.caption);
    EXPECT_EQ(form->ComponentCount(), c.components);
    // Each resource sets the name of the form, so the last one read decides.
    EXPECT_EQ(form->Name(), c.derivedHasResource ? u"frmDerived" : u"frmBase");
  }
}

TEST_F(FormDesign, AClassWithoutAResourceReadsItsNearestAncestors) {
  RegisterFormResource(u"TfrmBase", BaseText);
  // TfrmMiddle, between the two, has no resource and is passed over: the base creates both labels,
  // then this one changes lblOne to "uno" and leaves lblTwo as it was.
  RegisterFormResource(u"TfrmLeaf",
                       "inherited frmLeaf: TfrmLeaf\n  inherited lblOne: TLoggedLabel\n    Caption = 'uno'\n  end\nend\n");
  TfrmLeaf form(nullptr);
  form.AfterConstruction();
  EXPECT_EQ(TLoggedLabel::Log(), (std::vector<String>{u"lblOne=uno", u"lblTwo=two"}));
  // The platform's own form class has no design of its own to read.
  RegisterFormResource(u"TForm", BaseText);
  TForm plain(nullptr);
  plain.AfterConstruction();
  EXPECT_EQ(plain.ComponentCount(), 0);
}

TEST_F(FormDesign, AFailingResourceLeavesNothingHalfRead) {
  RegisterFormResource(u"TfrmBase", BaseText);
  // The failure comes late on purpose: by the time lblMissing is looked up, the base's three
  // components and lblNew exist, and all four have to be freed again.
  RegisterFormResource(u"TfrmDerived",
                       "inherited frmDerived: TfrmDerived\n  object lblNew: TLoggedLabel\n    Caption = 'new'\n"
                       "  end\n  inherited lblMissing: TLoggedLabel\n  end\nend\n");
  TfrmDerived form(nullptr);
  try {
    form.AfterConstruction();
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Error reading lblMissing: Ancestor for 'lblMissing' not found");
  }
  EXPECT_EQ(form.ComponentCount(), 0) << "what both resources created is freed";
  // Loaded is called after the last resource, so a failed read calls it on no component, not even
  // on those of the intact base resource.
  EXPECT_TRUE(TLoggedLabel::Log().empty());
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(FormDesign, AMalformedTextResourceIsRefusedWhenRegistered) {
  // The text breaks off where the caption's value should be. It is parsed on registration, so the
  // error shows here and not when a form is created, and nothing is stored.
  EXPECT_THROW(RegisterFormResource(u"TfrmBase", "object frmBase: TfrmBase\n  Caption = \n"), EParserError);
  EXPECT_FALSE(HasFormResource(u"TfrmBase"));
  RegisterFormResource(u"TfrmBase", BaseText);
  // The name is looked up without regard to case.
  EXPECT_TRUE(HasFormResource(u"tfrmbase"));
}

}  // namespace
}  // namespace qk::test
