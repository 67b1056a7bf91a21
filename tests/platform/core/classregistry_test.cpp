/*
 * Checks that classes can be looked up by name in a shared registry and that components can be
 * created from the classes found. Registering a class also brings in its ancestors, and creation
 * by name goes through the same lookup. The registry outlives a single test, so the fixture takes
 * the tests' classes out again after each one.
 */
#include "platform/core/classregistry.h"

#include "platform/core/rtti.h"

#include "sample_components.h"

#include <gtest/gtest.h>

#include <memory>

namespace qk::test {

// A class of the same name as TSample, to clash in the registry.
namespace other {
class TSample : public TComponent {
  QK_CLASS(TSample, TComponent)
public:
  using TComponent::TComponent;
};
QK_IMPLEMENT_CLASS(TSample)
}  // namespace other

// A component without the owner constructor cannot be created by class.
class TNoOwnerConstructor : public TComponent {
  QK_CLASS(TNoOwnerConstructor, TComponent)
public:
  // extra has no default value, so the class cannot be constructed from an owner alone and
  // CanCreate answers false.
  TNoOwnerConstructor(TComponent* owner, int extra) : TComponent(owner) {}
};
QK_IMPLEMENT_CLASS(TNoOwnerConstructor)

// A class that forgot its QK_CLASS: it answers with TSample's information.
class TForgetfulSample : public TSample {
public:
  using TSample::TSample;
};

namespace {

class ClassRegistry : public ::testing::Test {
protected:
  // TComponent and TPersistent are listed because registering a descendant registers them too.
  // UnRegisterClass must accept a class that is not registered, since a test may have removed it
  // or never added it.
  void TearDown() override {
    for (auto cls : {TSample::StaticClass(), TSampleChild::StaticClass(),
                     TComponent::StaticClass(), TPersistent::StaticClass(),
                     TNoOwnerConstructor::StaticClass()})
      UnRegisterClass(cls);
  }
};

TEST_F(ClassRegistry, FindsRegisteredClassesAndTheirAncestorsByName) {
  EXPECT_EQ(GetClass(u"TSampleChild"), nullptr);
  RegisterClass(TSampleChild::StaticClass());
  RegisterClass(TSampleChild::StaticClass());  // again: nothing happens
  EXPECT_EQ(GetClass(u"tsamplechild"), TSampleChild::StaticClass());
  // TSample was not registered by name here: it came in as an ancestor of TSampleChild.
  EXPECT_EQ(FindClass(u"TSample"), TSample::StaticClass());
  EXPECT_EQ(FindClass(u"TComponent"), TComponent::StaticClass());
  EXPECT_EQ(GetClass(u"TObject"), nullptr);  // registration stops at TPersistent
  EXPECT_EQ(MessageOf<EClassNotFound>([] { FindClass(u"TMissing"); }),
            u"Class TMissing not found");
  UnRegisterClass(TSampleChild::StaticClass());
  EXPECT_EQ(GetClass(u"TSampleChild"), nullptr);
}

TEST_F(ClassRegistry, AnotherClassOfTheSameNameIsRefused) {
  RegisterClasses({TSample::StaticClass()});
  // The clash is between two different class objects sharing a name. Registering the same object
  // twice is accepted, as the test above shows.
  EXPECT_EQ(MessageOf<EFilerError>([] { RegisterClass(other::TSample::StaticClass()); }),
            u"A class named TSample already exists");
  EXPECT_EQ(GetClass(u"TSample"), TSample::StaticClass());
}

TEST_F(ClassRegistry, CreatesComponentsByNameWithTheirOwner) {
  RegisterClass(TSampleChild::StaticClass());
  TComponent form(nullptr);
  // form owns the new component and frees it, so made must not be deleted here.
  auto made = CreateComponent(u"TSAMPLECHILD", &form);
  EXPECT_EQ(made->ClassType(), TSampleChild::StaticClass());
  EXPECT_EQ(made->Owner(), &form);
  EXPECT_EQ(form.Components(0), made);
  SetStrProp(made, u"Extra", u"created");
  EXPECT_EQ(static_cast<TSampleChild*>(made)->Extra(), u"created");

  // With no owner the caller must free the component.
  std::unique_ptr<TComponent> unowned(CreateComponent(TSample::StaticClass(), nullptr));
  EXPECT_EQ(unowned->Owner(), nullptr);

  EXPECT_THROW(CreateComponent(u"TMissing", &form), EClassNotFound);
  RegisterClass(TNoOwnerConstructor::StaticClass());
  EXPECT_FALSE(TNoOwnerConstructor::StaticClass()->CanCreate());
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { CreateComponent(u"TNoOwnerConstructor", &form); }),
            u"Cannot create a component of class TNoOwnerConstructor");
  // TPersistent is found, as it was registered along with TSampleChild, but it is not a component.
  // The error therefore differs from the EClassNotFound of an unknown name.
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { CreateComponent(u"TPersistent", &form); }),
            u"Cannot create a component of class TPersistent");
  // The failed creations left nothing behind in form.
  EXPECT_EQ(form.ComponentCount(), 1);
}

TEST_F(ClassRegistry, TypedRegistrationAcceptsOnlyClassesWithTheirOwnClassInformation) {
  // The predicate the typed registrations assert at compile time.
  static_assert(DeclaresOwnClassInfo<TSampleChild>);
  static_assert(!DeclaresOwnClassInfo<TForgetfulSample>);
  // What it prevents: the forgetful class would be registered as its parent.
  EXPECT_EQ(TForgetfulSample::StaticClass(), TSample::StaticClass());
  EXPECT_EQ(TForgetfulSample(nullptr).ClassName(), u"TSample");

  RegisterClass<TSampleChild>();
  EXPECT_EQ(GetClass(u"TSampleChild"), TSampleChild::StaticClass());
}

}  // namespace
}  // namespace qk::test
