/*
 * Shows one object's editable properties as rows and writes edits back to it. Build takes the
 * categories and entries from a layout builder, turns them into rows in RowBox and keeps a record
 * of each row. The value widgets refer to values by path and resolve it anew on each read or
 * write, so they hold no address into the object. Edits go through SetPropertyValueFromText or the
 * array methods, which notify the object; a changed array size leads Tick to build again.
 */
#include "SDetailsView.h"

#include "DetailLayoutBuilderImpl.h"
#include "DetailPropertyPath.h"
#include "DetailValueWidgets.h"
#include "IDetailCustomization.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SDetailTableRow.h"
#include "Styling/AppStyle.h"
#include "UObject/Object.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const FLinearColor CategoryHeaderColor(0.02f, 0.02f, 0.02f, 1.0f);
	// Row buttons stay one line high.
	const FMargin RowButtonPadding(4.0f, 0.0f);

	const FTextBlockStyle& RowTextStyle()
	{
		return FAppStyle::Get().GetWidgetStyle<FTextBlockStyle>(TEXT("NormalText"));
	}

	TSharedRef<SWidget> MakeLabel(const TAttribute<FText>& Text)
	{
		return SNew(STextBlock).TextStyle(&RowTextStyle()).Text(Text);
	}
}

const FDetailLayoutCategoryRecord* FDetailLayoutRecord::FindCategory(FName Name) const
{
	return Categories.FindByPredicate([Name](const FDetailLayoutCategoryRecord& Category) { return Category.Name == Name; });
}

// Takes the first match in category order. A property row is named by its path, such as
// "Items[0]", a custom row by its filter text. The pointer leads into this record and lasts no
// longer than it.
const FDetailLayoutRowRecord* FDetailLayoutRecord::FindRow(const FString& Name) const
{
	for (const FDetailLayoutCategoryRecord& Category : Categories)
	{
		if (const FDetailLayoutRowRecord* Row = Category.Rows.FindByPredicate([&Name](const FDetailLayoutRowRecord& Each) { return Each.Name == Name; }))
		{
			return Row;
		}
	}
	return nullptr;
}

void SDetailsView::Construct(const FArguments&)
{
	SetCanTick(true);
	ChildSlot
	[
		SNew(SScrollBox)
		+ SScrollBox::Slot()
		[
			SAssignNew(RowBox, SVerticalBox)
		]
	];
}

TSharedRef<SDetailsView> SDetailsView::SharedView()
{
	return StaticCastSharedRef<SDetailsView>(AsShared());
}

void SDetailsView::SetObject(UObject* InObject, bool bForceRefresh)
{
	// Without the BuildCount test, a first call with null would match the empty Object and skip
	// the initial build.
	if (InObject == Object.Get() && !bForceRefresh && BuildCount > 0)
	{
		return;
	}
	Object = InObject;
	Build();
}

void SDetailsView::ForceRefresh()
{
	Build();
}

void SDetailsView::Build()
{
	bBuildPending = false;
	++BuildCount;
	RowBox->ClearChildren();
	Categories.Reset();
	Arrays.Reset();
	// The old customization goes with the old rows, which may still call it until they are released.
	Customization.Reset();

	UObject* Shown = Object.Get();
	if (!Shown)
	{
		return;
	}
	const UClass* Class = Shown->GetClass();
	FDetailLayoutBuilderImpl Layout(Class);
	// Without the module there is no customization, and Finish alone supplies the rows.
	if (const FPropertyEditorModule* Module = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor")))
	{
		Customization = Module->MakeCustomization(Class);
	}
	if (Customization)
	{
		// Runs before Finish, which places the properties left over; the other way round,
		// PlaceProperty would refuse them all.
		Customization->CustomizeDetails(Layout);
	}
	Layout.Finish();

	for (const TUniquePtr<FDetailCategoryBuilderImpl>& Built : Layout.GetCategories())
	{
		FCategory& Category = Categories.AddDefaulted_GetRef();
		Category.Record.Name = Built->Name;
		Category.Record.DisplayName = Built->DisplayName;
		Category.Record.Priority = Built->Priority;
		Category.Record.bCustomized = Built->bCustomized;

		RowBox->AddSlot().AutoHeight()
		[
			SNew(SBorder)
			.BorderImage(FAppStyle::GetBrush(TEXT("WhiteBrush")))
			.BorderBackgroundColor(FSlateColor(CategoryHeaderColor))
			.Padding(FMargin(SDetailTableRow::HorizontalPadding, 0.0f))
			[
				MakeLabel(Category.Record.DisplayName)
			]
		];

		for (const FDetailCategoryBuilderImpl::FEntry& Entry : Built->Entries)
		{
			if (Entry.Property)
			{
				const FProperty& Property = *Entry.Property;
				const TWeakPtr<SDetailsView> WeakView = SharedView();
				// Property is captured by reference: it belongs to the class, not to Layout, which
				// is destroyed when Build returns. The condition is evaluated on each read, so the
				// row follows the bool without a rebuild.
				AddPropertyRows(Category, Property, Property.GetName(), 0, TAttribute<bool>::CreateLambda([WeakView, &Property] {
					const TSharedPtr<SDetailsView> Pinned = WeakView.Pin();
					return Pinned && Pinned->IsEditConditionMet(Property);
				}));
				continue;
			}
			const FDetailWidgetRow& Custom = *Entry.CustomRow;
			FRow& Row = Category.Rows.AddDefaulted_GetRef();
			Row.Enabled = Custom.IsEnabledAttr;
			Row.Visibility = Custom.VisibilityAttr;
			Row.Record.Kind = FDetailLayoutRowRecord::EKind::Custom;
			Row.Record.Name = Custom.FilterTextString.ToString();
			Row.Record.DisplayName = Custom.FilterTextString;
			Row.Record.MinValueWidth = Custom.ValueWidget.MinWidth.Get(0.0f);
			Row.Record.WholeRowWidget = Custom.WholeRowWidget.Widget;
			Row.Record.NameWidget = Custom.NameWidget.Widget;
			Row.Record.ValueWidget = Custom.ValueWidget.Widget;
			AddRowWidget(Row, 0.0f);
		}
	}
}

// Adds the rows of one property, calling itself for the fields of a struct. Path is what the
// widgets later resolve, and Enabled passes down unchanged, so nested rows follow the top-level
// property's condition and not one of their own.
void SDetailsView::AddPropertyRows(FCategory& Category, const FProperty& Property, const FString& Path, int32 Depth, const TAttribute<bool>& Enabled)
{
	const TSharedRef<SDetailsView> View = SharedView();
	const TWeakPtr<SDetailsView> WeakView = View;
	const float Indent = Depth * IndentPerLevel;
	FRow Header;
	Header.Enabled = Enabled;
	Header.Record.Name = Path;
	Header.Record.DisplayName = QelDetails::DisplayNameOf(Property);
	Header.Record.NameWidget = MakeLabel(Header.Record.DisplayName);

	if (const FArrayProperty* Array = CastField<FArrayProperty>(&Property))
	{
		// ArrayNum gives -1 for a path that does not resolve to an array; the loop below then adds
		// no elements and the label shows 0.
		const int32 Num = ArrayNum(Path);
		Arrays.Add(FBuiltArray{Path, Num});
		Header.Record.ValueWidget = SNew(SHorizontalBox)
			+ SHorizontalBox::Slot().FillWidth(1.0f)
			[
				MakeLabel(TAttribute<FText>::CreateLambda([WeakView, Path] {
					const TSharedPtr<SDetailsView> Pinned = WeakView.Pin();
					const int32 Count = Pinned ? Pinned->ArrayNum(Path) : 0;
					return FText::FromString(FString::Printf(TEXT("%d Array elements"), FMath::Max(0, Count)));
				}))
			]
			+ SHorizontalBox::Slot().AutoWidth()
			[
				SNew(SButton)
				.Text(FText::FromString(TEXT("Add")))
				.ContentPadding(RowButtonPadding)
				.OnClicked_Lambda([WeakView, Path] {
					if (const TSharedPtr<SDetailsView> Pinned = WeakView.Pin())
					{
						Pinned->AddArrayElement(Path);
					}
					return FReply::Handled();
				})
			];
		Category.Rows.Add(Header);
		// Works on the stored row, not on Header, because it writes the new widget into the row's
		// record.
		AddRowWidget(Category.Rows.Last(), Indent);
		for (int32 Index = 0; Index < Num; ++Index)
		{
			const FString ElementPath = FString::Printf(TEXT("%s[%d]"), *Path, Index);
			FRow& Element = Category.Rows.AddDefaulted_GetRef();
			Element.Enabled = Enabled;
			Element.Record.Name = ElementPath;
			Element.Record.DisplayName = FText::FromString(FString::Printf(TEXT("Index [%d]"), Index));
			Element.Record.NameWidget = MakeLabel(Element.Record.DisplayName);
			// An element gets one value widget even when it is a struct; its fields get no rows.
			Element.Record.ValueWidget = SNew(SHorizontalBox)
				+ SHorizontalBox::Slot().FillWidth(1.0f)
				[
					QelDetails::MakeValueWidget(View, *Array->Inner, ElementPath)
				]
				+ SHorizontalBox::Slot().AutoWidth()
				[
					SNew(SButton)
					.Text(FText::FromString(TEXT("Remove")))
					.ContentPadding(RowButtonPadding)
					.OnClicked_Lambda([WeakView, Path, Index] {
						// Index is the position at build time. Until the rebuild, a second click
						// can name an element that is gone, which RemoveArrayElement checks for.
						if (const TSharedPtr<SDetailsView> Pinned = WeakView.Pin())
						{
							Pinned->RemoveArrayElement(Path, Index);
						}
						return FReply::Handled();
					})
				];
			AddRowWidget(Element, Indent + IndentPerLevel);
		}
		return;
	}

	if (const FStructProperty* Struct = CastField<FStructProperty>(&Property))
	{
		Category.Rows.Add(Header);
		AddRowWidget(Category.Rows.Last(), Indent);
		for (TFieldIterator<FProperty> It(Struct->Struct); It; ++It)
		{
			// ResolvePropertyPath refuses fields without this flag, so a row for one could neither
			// show nor set its value.
			if (It->HasAnyPropertyFlags(CPF_Edit))
			{
				AddPropertyRows(Category, **It, Path + TEXT(".") + It->GetName(), Depth + 1, Enabled);
			}
		}
		return;
	}

	Header.Record.ValueWidget = QelDetails::MakeValueWidget(View, Property, Path);
	Category.Rows.Add(Header);
	AddRowWidget(Category.Rows.Last(), Indent);
}

void SDetailsView::AddRowWidget(FRow& Row, float Indent)
{
	// Visibility and Enabled go in as attributes, so the row keeps following them after the build.
	Row.Record.RowWidget = SNew(SDetailTableRow)
		.Visibility(Row.Visibility)
		.IsEnabled(Row.Enabled)
		.WholeRow(Row.Record.WholeRowWidget)
		.Name(Row.Record.NameWidget)
		.Value(Row.Record.ValueWidget)
		.Indent(Indent)
		.MinValueWidth(Row.Record.MinValueWidth);
	RowBox->AddSlot().AutoHeight()[Row.Record.RowWidget.ToSharedRef()];
}

FDetailLayoutRecord SDetailsView::GetLayoutRecord() const
{
	FDetailLayoutRecord Record;
	Record.BuildCount = BuildCount;
	for (const FCategory& Category : Categories)
	{
		// The stored record has no rows of its own; they are kept beside it in Category.Rows and
		// copied in here.
		FDetailLayoutCategoryRecord& Out = Record.Categories.Add_GetRef(Category.Record);
		for (const FRow& Row : Category.Rows)
		{
			FDetailLayoutRowRecord& Each = Out.Rows.Add_GetRef(Row.Record);
			Each.bEnabled = Row.Enabled.Get();
			// Hidden counts as visible here, since such a row still takes up its space.
			Each.bVisible = Row.Visibility.Get() != EVisibility::Collapsed;
		}
	}
	return Record;
}

bool SDetailsView::SetPropertyValueFromText(const FString& PropertyPath, const FString& Text, EPropertyChangeType::Type ChangeType, FString& OutError)
{
	UObject* Shown = Object.Get();
	QelDetails::FResolvedProperty Target;
	// The path is resolved before the text is read, and a failure of either returns before the
	// object is notified.
	if (!QelDetails::ResolvePropertyPath(Shown, PropertyPath, Target, OutError) || !QelDetails::SetValueFromText(Target, Text, OutError))
	{
		return false;
	}
	QelDetails::NotifyEdited(Shown, Target, ChangeType);
	return true;
}

void SDetailsView::CommitValue(const FString& PropertyPath, const FString& Text)
{
	// The reason for a refusal is dropped; the widgets read the value back and so show what is
	// stored.
	FString Refused;
	(void)SetPropertyValueFromText(PropertyPath, Text, EPropertyChangeType::ValueSet, Refused);
}

const FArrayProperty* SDetailsView::ResolveArray(const FString& ArrayPath, QelDetails::FResolvedProperty& OutTarget) const
{
	FString Error;
	// The path must end at the array itself: "Items" does, while "Items[0]" ends at the inner
	// property.
	return QelDetails::ResolvePropertyPath(Object.Get(), ArrayPath, OutTarget, Error) ? CastField<FArrayProperty>(OutTarget.Leaf) : nullptr;
}

void SDetailsView::AddArrayElement(const FString& ArrayPath)
{
	QelDetails::FResolvedProperty Target;
	const FArrayProperty* Array = ResolveArray(ArrayPath, Target);
	if (!Array)
	{
		return;
	}
	// The element is added before the notice, so the object sees the new size when told.
	FScriptArrayHelper(Array, Target.Value).AddValue();
	QelDetails::NotifyEdited(Object.Get(), Target, EPropertyChangeType::ArrayAdd);
	// The rows change with the array: built again at the next tick, outside the click that asked.
	bBuildPending = true;
}

void SDetailsView::RemoveArrayElement(const FString& ArrayPath, int32 Index)
{
	QelDetails::FResolvedProperty Target;
	const FArrayProperty* Array = ResolveArray(ArrayPath, Target);
	if (!Array)
	{
		return;
	}
	FScriptArrayHelper Elements(Array, Target.Value);
	if (!Elements.IsValidIndex(Index))
	{
		return;
	}
	Elements.RemoveValues(Index);
	QelDetails::NotifyEdited(Object.Get(), Target, EPropertyChangeType::ArrayRemove);
	bBuildPending = true;
}

FString SDetailsView::GetValueText(const FString& PropertyPath) const
{
	QelDetails::FResolvedProperty Target;
	FString Error;
	return QelDetails::ResolvePropertyPath(Object.Get(), PropertyPath, Target, Error) ? QelDetails::ValueText(*Target.Leaf, Target.Value) : FString();
}

bool SDetailsView::IsEditConditionMet(const FProperty& Property) const
{
	const FString* Condition = Property.FindMetaData(TEXT("EditCondition"));
	if (!Condition || Condition->TrimStartAndEnd().IsEmpty())
	{
		return true;
	}
	// For "!bLocked" the name becomes "bLocked" and bNegated is true: with bLocked false, the last
	// line compares false with true and the condition is met.
	FString Name = Condition->TrimStartAndEnd();
	const bool bNegated = Name.StartsWith(TEXT("!"));
	if (bNegated)
	{
		Name = Name.RightChop(1).TrimStartAndEnd();
	}
	UObject* Shown = Object.Get();
	const FBoolProperty* Bool = Shown ? CastField<FBoolProperty>(Shown->GetClass()->FindPropertyByName(FName(*Name))) : nullptr;
	// A condition that names no bool cannot be met or broken: the row stays editable.
	if (!Bool)
	{
		return true;
	}
	return Bool->GetPropertyValue_InContainer(Shown) != bNegated;
}

int32 SDetailsView::ArrayNum(const FString& ArrayPath) const
{
	QelDetails::FResolvedProperty Target;
	const FArrayProperty* Array = ResolveArray(ArrayPath, Target);
	return Array ? FScriptArrayHelper(Array, Target.Value).Num() : INDEX_NONE;
}

void SDetailsView::Tick(const FGeometry&, const double, const float)
{
	if (!bBuildPending)
	{
		// Catches arrays resized by code outside this view. If the object is gone, ArrayNum
		// returns -1, which also differs from a built size of 0 or more, and the rebuild empties
		// the view. Changed values need no rebuild, as the widgets read them live.
		bBuildPending = Arrays.ContainsByPredicate([this](const FBuiltArray& Built) { return ArrayNum(Built.Path) != Built.Num; });
	}
	if (bBuildPending)
	{
		// Build clears the flag and records the sizes afresh, so one change brings one rebuild.
		Build();
	}
}
