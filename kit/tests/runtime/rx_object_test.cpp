// Run-time classes, converting smart pointers, protocol extensions and reference counting.
#include <gtest/gtest.h>

#include <type_traits>
#include <exception>
#include <set>

#include "od_array.h"

#include "od_error.h"
#include "od_rx_object.h"
#include "od_smart_ptr.h"

namespace rx_object_test {

class TestShape : public OdRxObject {
  ODRX_DECLARE_MEMBERS(TestShape);
};
// destroyed counts destructor runs, so tests can tell when the last reference freed an object.
class TestCircle : public TestShape {
  ODRX_DECLARE_MEMBERS(TestCircle);

 public:
  ~TestCircle() override { ++destroyed; }
  static int destroyed;
};
int TestCircle::destroyed = 0;
class TestStone : public OdRxObject {
  ODRX_DECLARE_MEMBERS(TestStone);
};
// A protocol extension class and its implementation for shapes.
class TestDescriber : public OdRxObject {
  ODRX_DECLARE_MEMBERS(TestDescriber);

 public:
  virtual int kind() const { return 7; }
};

// Only TestCircle gets a factory. The other classes are defined with nullptr, so their create
// raises eClassNotLoaded.
OdRxObjectPtr createCircle() { return OdRxObjectImpl<TestCircle>::createObject(); }

// The second argument is the parent class. It sets myParent, the chain that isKindOf and the
// conversions walk.
ODRX_DEFINE_MEMBERS(TestShape, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(TestCircle, TestShape, createCircle)
ODRX_DEFINE_MEMBERS(TestStone, OdRxObject, nullptr)
ODRX_DEFINE_MEMBERS(TestDescriber, OdRxObject, nullptr)

using TestShapePtr = OdSmartPtr<TestShape>;
using TestCirclePtr = OdSmartPtr<TestCircle>;

TEST(RxClasses, IsKindOfAcceptsTheClassAndItsBases) {
  TestCirclePtr circle = OdRxObjectImpl<TestCircle>::createObject();
  EXPECT_TRUE(circle->isKindOf(TestCircle::desc()));
  EXPECT_TRUE(circle->isKindOf(TestShape::desc()));
  EXPECT_TRUE(circle->isKindOf(OdRxObject::desc()));
  EXPECT_FALSE(circle->isKindOf(TestStone::desc()));
  // A null class descriptor is never a match.
  EXPECT_FALSE(circle->isKindOf(nullptr));
  EXPECT_EQ(circle->isA(), TestCircle::desc());
  EXPECT_EQ(TestCircle::desc()->name(), OdString(L"TestCircle"));
  EXPECT_EQ(TestCircle::desc()->myParent(), TestShape::desc());
}

TEST(RxClasses, ConversionToABaseOrTheSameClassKeepsTheObject) {
  TestCirclePtr circle = OdRxObjectImpl<TestCircle>::createObject();
  TestShapePtr shape = circle;
  EXPECT_EQ(shape.get(), circle.get());
  OdRxObjectPtr object = shape;
  TestCirclePtr back = object;
  EXPECT_EQ(back.get(), circle.get());
  // circle, shape, object and back each hold one reference to the single object, giving 4.
  EXPECT_EQ(circle->numRefs(), 4);
}

// A failed conversion throws OdError_NotThatKindOfClass, whose description names both the object's
// class and the target class.
TEST(RxClasses, ConversionToAWrongClassRaisesNotThatKindOfClass) {
  OdRxObjectPtr stone = OdRxObjectImpl<TestStone>::createObject();
  try {
    TestShapePtr shape = stone;
    ADD_FAILURE() << "conversion did not raise";
  } catch (const OdError_NotThatKindOfClass& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
    EXPECT_NE(error.code(), 0);
    EXPECT_NE(error.description().find(L"TestStone"), -1);
    EXPECT_NE(error.description().find(L"TestShape"), -1);
  }
  // Raw pointers convert the same way, and the failed conversion leaves no reference behind.
  EXPECT_THROW(TestShapePtr{static_cast<const OdRxObject*>(stone.get())}, OdError_NotThatKindOfClass);
  EXPECT_THROW(TestShape::cast(stone.get()), OdError_NotThatKindOfClass);
  // The count is back at 1, held only by stone, so the failed conversions took no reference.
  EXPECT_EQ(stone->numRefs(), 1);
}

TEST(RxClasses, NullStaysNull) {
  OdRxObjectPtr nothing;
  TestShapePtr shape = nothing;
  EXPECT_TRUE(shape.isNull());
  EXPECT_TRUE(TestShape::cast(nullptr).isNull());
  // Calling through a null smart pointer throws OdError.
  EXPECT_THROW(shape->isA(), OdError);
}

// addX attaches the extension object to TestShape's class and takes a reference to it. Converting
// a circle to a describer pointer finds the extension through the circle's class chain. A stone
// has no such class in its chain and throws.
TEST(RxClasses, ProtocolExtensionAnswersForTheClassAndItsDescendants) {
  OdSmartPtr<TestDescriber> describer = OdRxObjectImpl<TestDescriber>::createObject();
  TestShape::desc()->addX(TestDescriber::desc(), describer.get());
  EXPECT_EQ(describer->numRefs(), 2);

  TestCirclePtr circle = OdRxObjectImpl<TestCircle>::createObject();
  OdSmartPtr<TestDescriber> answer = circle;  // the circle is no describer; its class has one
  EXPECT_EQ(answer.get(), describer.get());
  EXPECT_EQ(answer->kind(), 7);

  OdRxObjectPtr stone = OdRxObjectImpl<TestStone>::createObject();
  EXPECT_THROW(OdSmartPtr<TestDescriber>{stone}, OdError_NotThatKindOfClass);

  // answer is released first, so the count after delX shows only the class's reference being
  // dropped.
  answer.release();
  TestShape::desc()->delX(TestDescriber::desc());
  EXPECT_EQ(describer->numRefs(), 1);
  EXPECT_THROW(OdSmartPtr<TestDescriber>{circle}, OdError_NotThatKindOfClass);
}

TEST(RxClasses, CreateUsesTheFactoryOrRaisesClassNotLoaded) {
  OdRxObjectPtr made = TestCircle::desc()->create();
  EXPECT_TRUE(made->isKindOf(TestCircle::desc()));
  try {
    TestShape::desc()->create();
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eClassNotLoaded);
    // The description is the class name followed by " is not loaded".
    EXPECT_EQ(error.description(), OdString(L"TestShape is not loaded"));
  }
}

TEST(RxObjects, LastReleaseDestroysTheObject) {
  const int before = TestCircle::destroyed;
  {
    TestCirclePtr first = OdRxObjectImpl<TestCircle>::createObject();
    TestCirclePtr second = first;
    // Releasing one of two references leaves the object alive.
    first.release();
    EXPECT_EQ(TestCircle::destroyed, before);
  }
  EXPECT_EQ(TestCircle::destroyed, before + 1);
}

TEST(RxObjects, StaticObjectsIgnoreReferenceCounting) {
  // before is read after onStack is built. onStack's own destructor runs only at the end of the
  // test, after the check.
  OdStaticRxObject<TestCircle> onStack;
  const int before = TestCircle::destroyed;
  {
    TestShapePtr pointer(&onStack);
    // A stack object reports a count of 1, and dropping the pointer at the closing brace does not
    // destroy it.
    EXPECT_EQ(pointer->numRefs(), 1);
  }
  EXPECT_EQ(TestCircle::destroyed, before);
}

TEST(KitErrors, AreNotStandardExceptionsAndNeverCarryZero) {
  static_assert(!std::is_base_of<std::exception, OdError>::value, "a catch of std::exception must not take kit errors");
  // eOk is never stored as an error code: it is replaced by eExtendedError. Text alone gives
  // eTextOnlyError.
  EXPECT_EQ(OdError(eOk).code(), eExtendedError);
  EXPECT_EQ(OdError(eOk, OdString(L"x")).code(), eExtendedError);
  EXPECT_EQ(OdError(OdString(L"text only")).code(), eTextOnlyError);
  EXPECT_EQ(OdError(OdString(L"text only")).description(), OdString(L"text only"));
  EXPECT_EQ(OdError(eFileNotFound).description(), OdString(L"File not found"));
  EXPECT_EQ(OdError_InvalidIndex().code(), eInvalidIndex);
  EXPECT_EQ(OdError_OutOfMemory().code(), eOutOfMemory);
  EXPECT_EQ(OdError_FileNotFound(OdString(L"/x")).code(), 57);
  EXPECT_NE(OdError_CantOpenFile(OdString(L"/x")).description().find(L"/x"), -1);
}

TEST(KitErrors, NamedCodesKeepTheirNumbersAndEveryCodeHasItsOwnText) {
  EXPECT_EQ(eOk, 0);
  EXPECT_EQ(eInvalidInput, 5);
  EXPECT_EQ(eFileNotFound, 57);
  EXPECT_EQ(eExtendedError, 314);
  const std::wstring unknown = odResultDescription(static_cast<OdResult>(999999));
  std::set<std::wstring> seen;
  // Every code from eNotImplemented to eInvalidArgument must have a description that differs from
  // the unknown-code text and from every other code's description.
  for (int code = eNotImplemented; code <= eInvalidArgument; ++code) {
    const std::wstring text = odResultDescription(static_cast<OdResult>(code));
    EXPECT_NE(text, unknown) << code;
    EXPECT_TRUE(seen.insert(text).second) << "duplicate text for " << code;
  }
}

TEST(KitArrays, CheckedAccessRaisesInvalidIndex) {
  OdArray<int> values{1, 2, 3};
  EXPECT_THROW(values[3], OdError_InvalidIndex);
  EXPECT_THROW(values.removeAt(5), OdError_InvalidIndex);
  // Inserting at size() is allowed, but size() + 1 is out of range.
  EXPECT_THROW(values.insertAt(values.size() + 1, 0), OdError_InvalidIndex);
  OdArray<int> empty;
  // first and last on an empty array throw instead of reading past the storage.
  EXPECT_THROW(empty.last(), OdError_InvalidIndex);
  EXPECT_THROW(empty.first(), OdError_InvalidIndex);
}

}  // namespace rx_object_test
