// Every model class that form streams create by name declares its own class
// information: one that forgot would be written and found under its parent's
// name, and a user's form of that class would be read back as a TForm.
#include "platform/forms/formclasses_p.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace qk::test {
namespace {

// The C++ names of the listed classes that inherit their class information.
template <class... T>
std::vector<std::string> WithoutOwnClassInfo(TClassList<T...>) {
  std::vector<std::string> found;
  ((DeclaresOwnClassInfo<T> ? void() : found.push_back(typeid(T).name())), ...);
  return found;
}

// A user's form class that forgot its QK_CLASS.
class TForgetfulForm : public TForm {
public:
  using TForm::TForm;
};

TEST(FormClasses, EveryRegisteredClassCarriesItsOwnClassInformation) {
  EXPECT_THAT(WithoutOwnClassInfo(TFormClasses{}), ::testing::IsEmpty());
}

TEST(FormClasses, AClassWithoutItsDeclarationIsCaught) {
  // What goes wrong unnoticed: the class answers with its parent's information.
  ASSERT_EQ(TForgetfulForm::StaticClass(), TForm::StaticClass());
  EXPECT_THAT(WithoutOwnClassInfo(TClassList<TForm, TForgetfulForm, TButton>{}),
              ::testing::ElementsAre(typeid(TForgetfulForm).name()));
}

}  // namespace
}  // namespace qk::test
