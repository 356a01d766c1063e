// IModuleInterface: what the module manager calls on a module it loads and unloads.
#pragma once

class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	// Called once, right after the module is created.
	virtual void StartupModule() {}
	// Called once, before the module is destroyed: on unload and at shut-down.
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
	virtual bool IsGameModule() const { return false; }
};

class FDefaultModuleImpl : public IModuleInterface
{
};

class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};
