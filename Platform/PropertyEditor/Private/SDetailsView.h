// SDetailsView: the property editor's details view (see IDetailsView.h for what it shows and does).
#pragma once

#include "CoreMinimal.h"
#include "DetailPropertyPath.h"
#include "IDetailsView.h"
#include "UObject/WeakObjectPtrTemplates.h"

class IDetailCustomization;
class SVerticalBox;

class SDetailsView final : public IDetailsView
{
public:
	static constexpr float IndentPerLevel = 16.0f;

	SLATE_BEGIN_ARGS(SDetailsView) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	void SetObject(UObject* InObject, bool bForceRefresh = false) override;
	UObject* GetObject() const override { return Object.Get(); }
	void ForceRefresh() override;
	FDetailLayoutRecord GetLayoutRecord() const override;
	[[nodiscard]] bool SetPropertyValueFromText(const FString& PropertyPath, const FString& Text, EPropertyChangeType::Type ChangeType, FString& OutError) override;

	// Catches up with arrays whose element count changed outside the view, and builds again after an
	// array edit made through a row.
	void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	// What the default rows' widgets do. A refused text changes nothing (the row shows the value again).
	void CommitValue(const FString& PropertyPath, const FString& Text);
	void AddArrayElement(const FString& ArrayPath);
	void RemoveArrayElement(const FString& ArrayPath, int32 Index);
	// The value at the path as text, read when called; empty when the path no longer resolves.
	FString GetValueText(const FString& PropertyPath) const;
	// Whether the property's "EditCondition" holds now (true without one).
	bool IsEditConditionMet(const FProperty& Property) const;

private:
	// A row as built: what the record reports, with the attributes it reads when asked.
	struct FRow
	{
		FDetailLayoutRowRecord Record;
		TAttribute<bool> Enabled = true;
		TAttribute<EVisibility> Visibility = EVisibility::Visible;
	};
	struct FCategory
	{
		// Without rows: those are Rows.
		FDetailLayoutCategoryRecord Record;
		TArray<FRow> Rows;
	};
	struct FBuiltArray
	{
		FString Path;
		int32 Num = 0;
	};

	void Build();
	// The default rows of one property: one row, or a header and the rows of its elements or fields.
	void AddPropertyRows(FCategory& Category, const FProperty& Property, const FString& Path, int32 Depth, const TAttribute<bool>& Enabled);
	void AddRowWidget(FRow& Row, float Indent);
	// The array at the path, null when the path no longer names one.
	const FArrayProperty* ResolveArray(const FString& ArrayPath, QelDetails::FResolvedProperty& OutTarget) const;
	// The element count of the array at the path, INDEX_NONE when it no longer resolves.
	int32 ArrayNum(const FString& ArrayPath) const;
	TSharedRef<SDetailsView> SharedView();

	TWeakObjectPtr<UObject> Object;
	TSharedPtr<IDetailCustomization> Customization;
	TArray<FCategory> Categories;
	TArray<FBuiltArray> Arrays;
	TSharedPtr<SVerticalBox> RowBox;
	int32 BuildCount = 0;
	bool bBuildPending = false;
};
