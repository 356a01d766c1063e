// The details view: categories and rows from the metadata and from a customization, the default rows'
// edits with their events, edit conditions read live, arrays that gain and lose elements, and which layout
// serves which class.
#include "DetailLayoutBuilder.h"
#include "IDetailCustomization.h"
#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/Text/STextBlock.h"

#include "SlateTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Covers three cases inside a nested struct: a plain editable field, one with its own display
// name, and one that is not editable and so gets no row.
USTRUCT()
struct FDetailsTestPair
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere)
	bool bOn = false;
	UPROPERTY(EditAnywhere, meta = (DisplayName = "How Many"))
	int32 Number = 0;
	UPROPERTY()
	int32 Hidden = 0;
};

// Names, flags and metadata are registered here. Hidden has no edit flag, which is why an attempt
// to set Pair.Hidden is refused.
IMPLEMENT_STRUCT(FDetailsTestPair)
{
	Struct.Property(TEXT("bOn"), &ThisStruct::bOn, CPF_Edit);
	Struct.Property(TEXT("Number"), &ThisStruct::Number, CPF_Edit).Meta(TEXT("DisplayName"), TEXT("How Many"));
	Struct.Property(TEXT("Hidden"), &ThisStruct::Hidden);
}

// The edited object. Its properties are spread over several categories and value kinds, and it
// logs every change notification so the tests can check what the view reported.
UCLASS()
class UDetailsTestObject : public UObject
{
	GENERATED_BODY(UDetailsTestObject, UObject)

public:
	UPROPERTY(EditAnywhere, Category = "General")
	bool bFlag = true;
	UPROPERTY(EditAnywhere, Category = "Tuning", meta = (ClampMin = 1, ClampMax = 9, EditCondition = "bFlag"))
	int32 Count = 3;
	// Its condition is the reverse of Count's, so one change of bFlag enables one row and disables
	// the other.
	UPROPERTY(EditAnywhere, Category = "General", meta = (ClampMin = 0, ClampMax = 1, EditCondition = "!bFlag"))
	float Scale = 0.5f;
	UPROPERTY(EditAnywhere, Category = "Lists")
	TArray<FString> Lines;
	UPROPERTY(EditAnywhere, Category = "Tuning")
	FDetailsTestPair Pair;
	// Has no category, so its row appears under one named after the class.
	UPROPERTY(EditAnywhere)
	FString Title;
	UPROPERTY()
	int32 NotShown = 0;

	// For a field inside a struct the two names differ: setting Pair.Number reports Number as the
	// property and Pair as the member. For a top-level property they are the same.
	struct FEdit
	{
		FName Property;
		FName Member;
		EPropertyChangeType::Type ChangeType;
	};
	// Not registered as a property, so the view does not list it.
	TArray<FEdit> Edits;

	void PostEditChangeProperty(FPropertyChangedEvent& Event) override
	{
		Super::PostEditChangeProperty(Event);
		Edits.Add(FEdit{Event.GetPropertyName(), Event.GetMemberPropertyName(), Event.ChangeType});
	}
};

// Rows follow this order within a category, and categories follow the order in which they first
// appear: General, Tuning, Lists, then the class's own.
IMPLEMENT_CLASS(UDetailsTestObject)
{
	Class.Property(TEXT("bFlag"), &ThisClass::bFlag, CPF_Edit).Meta(TEXT("Category"), TEXT("General"));
	Class.Property(TEXT("Count"), &ThisClass::Count, CPF_Edit)
		.Meta(TEXT("Category"), TEXT("Tuning"))
		.Meta(TEXT("ClampMin"), TEXT("1"))
		.Meta(TEXT("ClampMax"), TEXT("9"))
		.Meta(TEXT("EditCondition"), TEXT("bFlag"));
	Class.Property(TEXT("Scale"), &ThisClass::Scale, CPF_Edit)
		.Meta(TEXT("Category"), TEXT("General"))
		.Meta(TEXT("ClampMin"), TEXT("0"))
		.Meta(TEXT("ClampMax"), TEXT("1"))
		.Meta(TEXT("EditCondition"), TEXT("!bFlag"));
	Class.Property(TEXT("Lines"), &ThisClass::Lines, CPF_Edit).Meta(TEXT("Category"), TEXT("Lists"));
	Class.Property(TEXT("Pair"), &ThisClass::Pair, CPF_Edit).Meta(TEXT("Category"), TEXT("Tuning"));
	Class.Property(TEXT("Title"), &ThisClass::Title, CPF_Edit);
	Class.Property(TEXT("NotShown"), &ThisClass::NotShown);
}

// Adds nothing of its own; it exists to show that a layout registered for the parent also serves a
// subclass.
UCLASS()
class UDetailsTestChild : public UDetailsTestObject
{
	GENERATED_BODY(UDetailsTestChild, UDetailsTestObject)
};

IMPLEMENT_CLASS(UDetailsTestChild)
{
}

namespace
{
	// Opens "Lists" first and on top, moves Scale into it after a note, and names a property that does not exist.
	class FTestCustomization final : public IDetailCustomization
	{
	public:
		void CustomizeDetails(IDetailLayoutBuilder& Builder) override
		{
			IDetailCategoryBuilder& Lists = Builder.EditCategory(TEXT("Lists"), FText::FromString(TEXT("All the lists")), ECategoryPriority::Important);
			Lists.AddCustomRow(FText::FromString(TEXT("A note")))
				.Visibility(TAttribute<EVisibility>::CreateLambda([this] { return bNoteVisible ? EVisibility::Visible : EVisibility::Collapsed; }))
				.WholeRowContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Read me")))];
			// Naming a property here takes it out of its default place: Scale leaves General and
			// appears only under Lists.
			Lists.AddProperty(TEXT("Scale"));
			// Neither an unknown name nor a property without the edit flag adds a row; both are
			// passed over.
			Lists.AddProperty(TEXT("NoSuchProperty"));
			Lists.AddProperty(TEXT("NotShown"));
			// Asking for a category is enough to create it, even when no rows follow.
			Builder.EditCategory(TEXT("Empty"));
			++Made;
		}
		// A static function with the signature the module expects; calling it gives a new
		// instance.
		static TSharedRef<IDetailCustomization> Make() { return MakeShared<FTestCustomization>(); }

		// Static because the tests never hold the instance itself. The count carries over from
		// test to test, so compare differences and not totals.
		static inline int32 Made = 0;
		static inline bool bNoteVisible = true;
	};

	// Flattens a layout to one line per category, each row given as name=display name, so that a
	// whole layout can be compared at once. A category without rows leaves just its title and a
	// colon.
	std::vector<std::string> Outline(const FDetailLayoutRecord& Record)
	{
		std::vector<std::string> Lines;
		for (const FDetailLayoutCategoryRecord& Category : Record.Categories)
		{
			FString Line = Category.DisplayName.ToString() + TEXT(":");
			for (const FDetailLayoutRowRecord& Row : Category.Rows)
			{
				Line += TEXT(" ") + Row.Name + TEXT("=") + Row.DisplayName.ToString();
			}
			Lines.push_back(Line.ToUtf8());
		}
		return Lines;
	}

	// Layouts are registered and removed by class name, so the tests and TearDown have to use the
	// same one.
	const FName TestClassName = UDetailsTestObject::StaticClass()->GetFName();

	// Puts a details view on a fresh test object into a window. Nothing is shown until a test
	// calls Show, which lets it register a customization first.
	class DetailsView : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Module = &FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
			// The garbage collector does not know about the fixture, so a strong pointer has to
			// keep the object alive for the test.
			Object = TStrongObjectPtr<UDetailsTestObject>(NewObject<UDetailsTestObject>());
			View = Module->CreateDetailView(FDetailsViewArgs());
			Screen.Window->SetContent(View.ToSharedRef());
		}
		void TearDown() override
		{
			// The registration lives in the module, not in this fixture, and would affect later
			// tests. It is removed after every test, including those that registered nothing.
			Module->UnregisterCustomClassLayout(TestClassName);
			FTestCustomization::bNoteVisible = true;
		}
		void Show(UObject* Shown)
		{
			View->SetObject(Shown);
			// Runs a frame so that the rows are drawn; the helpers that search for text look at
			// the drawn elements.
			Screen.Frame();
		}
		// Gives the row's value as a user would see it, with each piece of text ending in a
		// newline. A check box draws no text, so its state is spelled out as [x] or [ ].
		std::string ShownValue(const FString& Path) const
		{
			// The record is kept in a local because Row points into it.
			const FDetailLayoutRecord Record = View->GetLayoutRecord();
			const FDetailLayoutRowRecord* Row = Record.FindRow(Path);
			if (Row && Row->ValueWidget->GetType() == FName(TEXT("SCheckBox")))
			{
				return StaticCastSharedPtr<SCheckBox>(Row->ValueWidget)->IsChecked() ? "[x]\n" : "[ ]\n";
			}
			return Row ? SlateTest::TextOf(SlateTest::ElementsOf(Screen.Elements(), *Row->ValueWidget)) : std::string("<no row>");
		}

		// Declared first and so destroyed last, after the view and the object it displays.
		SlateTest::FScopedWindow Screen{FVector2D(640.0, 960.0)};
		FPropertyEditorModule* Module = nullptr;
		TStrongObjectPtr<UDetailsTestObject> Object;
		TSharedPtr<IDetailsView> View;
	};
}

TEST_F(DetailsView, ShowsEveryEditablePropertyInItsCategoryInDeclarationOrder)
{
	Show(Object.Get());
	// Display names drop the leading b of a bool, so bFlag reads Flag, unless metadata gives a
	// name, as for Pair.Number. A struct's editable fields follow it as rows with dotted paths.
	EXPECT_EQ(Outline(View->GetLayoutRecord()), std::vector<std::string>({
		"General: bFlag=Flag Scale=Scale",
		"Tuning: Count=Count Pair=Pair Pair.bOn=On Pair.Number=How Many",
		"Lists: Lines=Lines",
		"DetailsTestObject: Title=Title",
	}));
	EXPECT_EQ(ShownValue(TEXT("Scale")), "0.5\n");
	EXPECT_EQ(ShownValue(TEXT("Lines")), "0 Array elements\nAdd\n");
}

TEST_F(DetailsView, ACustomizationLaysOutFirstAndHigherPrioritiesGoOnTop)
{
	// Has to come before Show, since a view picks up the customization when it builds its layout.
	Module->RegisterCustomClassLayout(TestClassName, FOnGetDetailCustomizationInstance::CreateStatic(&FTestCustomization::Make));
	Show(Object.Get());
	const FDetailLayoutRecord Record = View->GetLayoutRecord();
	// Lists comes first because of its priority. Lines, which the customization does not mention,
	// follows the rows it placed there, and General is left with bFlag alone.
	EXPECT_EQ(Outline(Record), std::vector<std::string>({
		"All the lists: A note=A note Scale=Scale Lines=Lines",
		"Empty:",
		"General: bFlag=Flag",
		"Tuning: Count=Count Pair=Pair Pair.bOn=On Pair.Number=How Many",
		"DetailsTestObject: Title=Title",
	}));
	ASSERT_TRUE(Record.Categories[0].bCustomized);
	EXPECT_FALSE(Record.Categories[2].bCustomized);

	// A row's visibility is read when asked, without a new layout.
	EXPECT_TRUE(Record.FindRow(TEXT("A note"))->bVisible);
	FTestCustomization::bNoteVisible = false;
	Screen.Frame();
	EXPECT_FALSE(View->GetLayoutRecord().FindRow(TEXT("A note"))->bVisible);
	// An unchanged build count shows that the row was hidden without laying everything out again.
	EXPECT_EQ(View->GetLayoutRecord().BuildCount, Record.BuildCount);
}

TEST_F(DetailsView, TheLayoutOfAClassServesItsSubclassesAndAViewKeepsItsLayoutUntilItBuildsAgain)
{
	Module->RegisterCustomClassLayout(TestClassName, FOnGetDetailCustomizationInstance::CreateStatic(&FTestCustomization::Make));
	const TStrongObjectPtr<UDetailsTestChild> Child(NewObject<UDetailsTestChild>());
	const int32 MadeBefore = FTestCustomization::Made;
	Show(Child.Get());
	// Building the layout once creates exactly one customization.
	EXPECT_EQ(FTestCustomization::Made, MadeBefore + 1);
	EXPECT_TRUE(View->GetLayoutRecord().FindCategory(TEXT("Lists"))->bCustomized);

	Module->UnregisterCustomClassLayout(TestClassName);
	// Removing the registration does not reach a layout that is already built, and an ordinary
	// frame does not rebuild it. Only the forced refresh below does.
	Screen.Frame();
	EXPECT_TRUE(View->GetLayoutRecord().FindCategory(TEXT("Lists"))->bCustomized);
	View->ForceRefresh();
	EXPECT_FALSE(View->GetLayoutRecord().FindCategory(TEXT("Lists"))->bCustomized);
	// The rebuild used the default layout, so no further customization was made.
	EXPECT_EQ(FTestCustomization::Made, MadeBefore + 1);
}

TEST_F(DetailsView, AnEditSetsTheValueAndTellsTheObjectWhatChangedOrSaysWhyNot)
{
	Show(Object.Get());
	// Filled after Show, so the element rows do not exist yet. The frames run by the earlier cases
	// add them before the Lines[1] case needs one.
	Object->Lines = {TEXT("one"), TEXT("two")};
	struct FCase
	{
		const char* What;
		const TCHAR* Path;
		const TCHAR* Text;
		EPropertyChangeType::Type ChangeType;
		// An empty text means the edit must succeed, and "*" means it must fail with a message
		// that is not compared.
		const char* Error;
		// Expected notification as property/member/change type, where 16 is ValueSet and 64 is
		// Interactive. A refused edit must send none.
		const char* Edit;
		const char* ValueAfter;
	};
	// The cases share one object and run in order, so later rows rely on earlier results. Count is
	// set to 7, then 40 is clamped to 9, and the refused "seven" still finds 9. Scale is clamped
	// from -2.5 to 0, and the refused "inf" leaves it there.
	const FCase Cases[] = {
		{"a bool", TEXT("bFlag"), TEXT("False"), EPropertyChangeType::ValueSet, "", "bFlag/bFlag/16", "[ ]"},
		{"a number in range", TEXT("Count"), TEXT(" 7 "), EPropertyChangeType::ValueSet, "", "Count/Count/16", "7"},
		{"a number above its limit", TEXT("Count"), TEXT("40"), EPropertyChangeType::ValueSet, "", "Count/Count/16", "9"},
		{"a number below its limit, still being dragged", TEXT("Scale"), TEXT("-2.5"), EPropertyChangeType::Interactive, "", "Scale/Scale/64", "0.0"},
		{"a struct's field", TEXT("Pair.Number"), TEXT("12"), EPropertyChangeType::ValueSet, "", "Number/Pair/16", "12"},
		{"an array element", TEXT("Lines[1]"), TEXT("three"), EPropertyChangeType::ValueSet, "", "Lines/Lines/16", "three\nRemove"},
		{"text that is no number", TEXT("Count"), TEXT("seven"), EPropertyChangeType::ValueSet, "*", "", "9"},
		{"a number that is not finite", TEXT("Scale"), TEXT("inf"), EPropertyChangeType::ValueSet, "inf is not a finite number", "", "0.0"},
		{"an element past the end", TEXT("Lines[2]"), TEXT("x"), EPropertyChangeType::ValueSet, "Lines has no element 2", "", "<none>"},
		{"a property that is not editable", TEXT("NotShown"), TEXT("1"), EPropertyChangeType::ValueSet, "NotShown names no editable property", "", "<none>"},
		{"a struct field that is not editable", TEXT("Pair.Hidden"), TEXT("1"), EPropertyChangeType::ValueSet, "Pair.Hidden names no editable property", "", "<none>"},
		{"an index on a value that is no array", TEXT("Count[0]"), TEXT("1"), EPropertyChangeType::ValueSet, "Count is not an array", "", "<none>"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Clears the log so that each case sees only its own notifications.
		Object->Edits.Reset();
		FString Error;
		const bool bSet = View->SetPropertyValueFromText(Case.Path, Case.Text, Case.ChangeType, Error);
		EXPECT_EQ(bSet, std::string(Case.Error).empty());
		if (std::string(Case.Error) != "*")
		{
			EXPECT_EQ(Error.ToUtf8(), Case.Error);
		}
		std::string Edit;
		for (const UDetailsTestObject::FEdit& Each : Object->Edits)
		{
			// Entries are joined without a separator, so a second notification for one edit would
			// also break the comparison.
			Edit += Each.Property.ToString().ToUtf8() + "/" + Each.Member.ToString().ToUtf8() + "/" + std::to_string(Each.ChangeType);
		}
		EXPECT_EQ(Edit, Case.Edit);
		const bool bHasRow = View->GetLayoutRecord().FindRow(Case.Path) != nullptr;
		Screen.Frame();
		EXPECT_EQ(bHasRow ? ShownValue(Case.Path) : std::string("<none>\n"), std::string(Case.ValueAfter) + "\n");
	}
}

TEST_F(DetailsView, AnEditConditionEnablesItsRowWhileItHolds)
{
	Show(Object.Get());
	// Fetches a new layout record on every call, so it reports the state at that moment.
	const auto Enabled = [this](const TCHAR* Path) { return View->GetLayoutRecord().FindRow(Path)->bEnabled; };
	EXPECT_TRUE(Enabled(TEXT("Count")));
	EXPECT_FALSE(Enabled(TEXT("Scale")));
	EXPECT_TRUE(Enabled(TEXT("bFlag")));

	// Set directly on the object, with no event and no frame in between, to show that conditions
	// are evaluated when the record is read.
	Object->bFlag = false;
	EXPECT_FALSE(Enabled(TEXT("Count")));
	EXPECT_TRUE(Enabled(TEXT("Scale")));
}

TEST_F(DetailsView, AnArrayGainsAndLosesRowsWithItsElementsWhereverTheyChanged)
{
	Show(Object.Get());
	const auto Elements = [this] {
		std::string Names;
		const FDetailLayoutRecord Record = View->GetLayoutRecord();
		for (const FDetailLayoutRowRecord& Row : Record.FindCategory(TEXT("Lists"))->Rows)
		{
			Names += Row.Name.ToUtf8() + " ";
		}
		return Names;
	};
	// Finds the button by its drawn text. Exactly one match is required, or the click could land
	// on another row.
	const TArray<const FSlateDrawElement*> AddText = SlateTest::ElementsWithText(Screen.Elements(), TEXT("Add"));
	ASSERT_EQ(AddText.Num(), 1);
	ASSERT_TRUE(SlateTest::ClickAt(SlateTest::CentreOf(*AddText[0]->Widget.Pin())));
	Screen.Frame();
	// A new element starts as an empty string.
	EXPECT_EQ(Object->Lines, TArray<FString>({FString()}));
	ASSERT_EQ(Object->Edits.Num(), 1);
	EXPECT_EQ(Object->Edits[0].ChangeType, EPropertyChangeType::ArrayAdd);
	EXPECT_EQ(Elements(), "Lines Lines[0] ");

	// A change made elsewhere shows at the next frame.
	Object->Lines = {TEXT("a"), TEXT("b"), TEXT("c")};
	Screen.Frame();
	Screen.Frame();
	EXPECT_EQ(Elements(), "Lines Lines[0] Lines[1] Lines[2] ");
	EXPECT_EQ(ShownValue(TEXT("Lines[1]")), "b\nRemove\n");

	// One Remove per element, in element order.
	const TArray<const FSlateDrawElement*> RemoveText = SlateTest::ElementsWithText(Screen.Elements(), TEXT("Remove"));
	ASSERT_EQ(RemoveText.Num(), 3);
	// Index 1 is the button of "b", so "a" and "c" must remain.
	ASSERT_TRUE(SlateTest::ClickAt(SlateTest::CentreOf(*RemoveText[1]->Widget.Pin())));
	Screen.Frame();
	EXPECT_EQ(Object->Lines, TArray<FString>({TEXT("a"), TEXT("c")}));
	EXPECT_EQ(Object->Edits.Last().ChangeType, EPropertyChangeType::ArrayRemove);
	EXPECT_EQ(Object->Edits.Last().Member, FName(TEXT("Lines")));
	// The rows are renumbered after the removal: "c" has moved from Lines[2] to Lines[1].
	EXPECT_EQ(Elements(), "Lines Lines[0] Lines[1] ");
}

TEST_F(DetailsView, TheDefaultRowsEditThroughTheirWidgets)
{
	Show(Object.Get());
	const auto ValueWidget = [this](const TCHAR* Path) { return View->GetLayoutRecord().FindRow(Path)->ValueWidget; };
	// Follows the first child at each step until it meets the text field, so it works only where
	// the field lies on that path. It returns null if the path ends without one.
	const auto Field = [this](const TCHAR* Path) {
		TSharedPtr<SWidget> Found = View->GetLayoutRecord().FindRow(Path)->ValueWidget;
		while (Found && Found->GetType() != FName(TEXT("SEditableText")))
		{
			Found = Found->GetChildren()->Num() > 0 ? Found->GetChildren()->GetChildAt(0).ToSharedPtr() : nullptr;
		}
		return StaticCastSharedPtr<SEditableText>(Found);
	};
	// Returns the notifications since the last call and clears them, so each check covers only the
	// steps just before it.
	const auto Edits = [this] {
		std::string Text;
		for (const UDetailsTestObject::FEdit& Each : Object->Edits)
		{
			Text += Each.Property.ToString().ToUtf8() + "/" + std::to_string(Each.ChangeType) + " ";
		}
		Object->Edits.Reset();
		return Text;
	};

	// The check box sets the bool; the rows that depend on it follow at once.
	EXPECT_EQ(ShownValue(TEXT("bFlag")), "[x]\n");
	SlateTest::ClickWidget(*ValueWidget(TEXT("bFlag")));
	Screen.Frame();
	EXPECT_FALSE(Object->bFlag);
	EXPECT_EQ(ShownValue(TEXT("bFlag")), "[ ]\n");
	EXPECT_EQ(Edits(), "bFlag/16 ");
	EXPECT_FALSE(View->GetLayoutRecord().FindRow(TEXT("Count"))->bEnabled);

	// A number typed and committed with Enter is clamped, and the field shows what was stored.
	const TSharedPtr<SEditableText> Scale = Field(TEXT("Scale"));
	ASSERT_TRUE(Scale.IsValid());
	SlateTest::ClickWidget(*Scale);
	Scale->SelectAllText();
	SlateTest::TypeText(TEXT("4"));
	// Typing alone does not touch the object; the value is set on commit.
	EXPECT_EQ(Edits(), "");
	SlateTest::PressChord(FInputChord(EKeys::Enter));
	// The typed 4 is clamped to the upper limit of 1.
	EXPECT_EQ(Object->Scale, 1.0f);
	EXPECT_EQ(Edits(), "Scale/16 ");
	EXPECT_EQ(Scale->GetText().ToString(), FString(TEXT("1.0")));

	// A text that is no number is refused: nothing changes and the field shows the value again; so does Escape.
	Scale->SelectAllText();
	SlateTest::TypeText(TEXT("x"));
	SlateTest::PressChord(FInputChord(EKeys::Enter));
	EXPECT_EQ(Edits(), "");
	EXPECT_EQ(Scale->GetText().ToString(), FString(TEXT("1.0")));
	SlateTest::TypeText(TEXT("5"));
	SlateTest::PressChord(FInputChord(EKeys::Escape));
	EXPECT_EQ(Scale->GetText().ToString(), FString(TEXT("1.0")));
	EXPECT_EQ(Object->Scale, 1.0f);

	// Without the focus, a field shows the value as it is now, whoever changed it.
	const TSharedPtr<SEditableText> Title = Field(TEXT("Title"));
	// Clicking Title takes the focus from Scale, which is then free to follow changes made to the
	// object.
	SlateTest::ClickWidget(*Title);
	Object->Scale = 0.25f;
	Screen.Frame();
	EXPECT_EQ(Scale->GetText().ToString(), FString(TEXT("0.25")));
	SlateTest::TypeText(TEXT("Hi"));
	// Title has the focus and unfinished text, so this change must not overwrite what is being
	// typed. Enter then stores "Hi" over it.
	Object->Title = TEXT("elsewhere");
	Screen.Frame();
	EXPECT_EQ(Title->GetText().ToString(), FString(TEXT("Hi")));
	SlateTest::PressChord(FInputChord(EKeys::Enter));
	EXPECT_EQ(Object->Title, FString(TEXT("Hi")));
	EXPECT_EQ(Edits(), "Title/16 ");
}
