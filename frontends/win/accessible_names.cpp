/*
 * Screen readers ask a window for its accessible object with WM_GETOBJECT; the answer given here
 * is the system's own object wrapped so that name, description and role can be replaced. Tell puts
 * the texts on the heap, subclasses the window with them and leaves a window property by which
 * they are found again. RetellAssistiveTechnology changes those texts in place and raises the
 * events, so objects already handed out speak the new words too. The texts go with the window at
 * WM_NCDESTROY, except for what a client's object still shares.
 */
#include "win/accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include <cstddef>
#include <memory>
#include <optional>

#include "session/run_description.h"
#include "win/form1.h"
#include "win/wide_text.h"

namespace morvena::win {

namespace {

// DescribeSurface passes this same name again each time, so retelling the surface raises a
// description event but no name event.
constexpr const char* kPlotName = "plot";

// What a window tells beyond the system's own accessible object; an empty
// text or no role leaves the system's.
struct TAccessibleText {
  std::wstring name;
  std::wstring description;
  // Tested for being present, not for its value, so a role of zero would also replace the
  // system's.
  std::optional<long> role;
};

// The interfaces are named by __uuidof: the import library of the
// accessibility DLL gives IID_IAccessible as a function of the DLL, not the
// identifier.

// The system's accessible object of a window, with its name, description
// and role as the window tells them. Every other question goes to the
// system's object. A COM object ends in its own Release, never through a
// pointer to its interface, which therefore has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TAccessibleOverride final : public IAccessible {
 public:
  // Takes over the caller's reference to `standard` without an AddRef; the destructor gives it
  // back.
  TAccessibleOverride(IAccessible* standard, std::shared_ptr<const TAccessibleText> text)
      : standard_(standard), text_(std::move(text)) {}

  // A copy would release the same system object a second time.
  TAccessibleOverride(const TAccessibleOverride&) = delete;
  TAccessibleOverride& operator=(const TAccessibleOverride&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      // The caller gets a reference of its own and ends it with Release.
      AddRef();
      return S_OK;
    }
    // What else the system's object offers (the window it stands for,
    // its children one by one) is asked of it.
    return standard_->QueryInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // Kept in a local because the count is gone with the object once it deletes itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argument);
  }

  // Only the window itself is renamed. A child id, or an empty text as the form has for its name,
  // gets the system's answer.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsSelf(child) && !text_->name.empty()) return Answer(text_->name, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && !text_->description.empty()) return Answer(text_->description, description);
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // Checked here because the role is written directly below; for the two texts Answer does the
    // same check.
    if (role == nullptr) return E_POINTER;
    if (IsSelf(child) && text_->role) {
      ::VariantInit(role);
      role->vt = VT_I4;
      role->lVal = *text_->role;
      return S_OK;
    }
    return standard_->get_accRole(child, role);
  }

  // From here on the arguments pass through unread, so the system's object judges them and its
  // result comes back as it is.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override { return standard_->accSelect(how, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
    return standard_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that an object can neither stand on the stack nor be deleted from outside, and
  // Release stays the one way to end it.
  ~TAccessibleOverride() { standard_->Release(); }

  // The type is tested first because lVal means something only in a VT_I4. A child id of 3 or an
  // empty variant is not the window itself.
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

  // Gives a new BSTR that the caller has to free. Its length comes from the string, not from a
  // terminator, and a failed allocation is reported instead of passing for an empty answer.
  static HRESULT Answer(const std::wstring& text, BSTR* answer) {
    if (answer == nullptr) return E_POINTER;
    *answer = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  IAccessible* standard_;
  std::shared_ptr<const TAccessibleText> text_;
  // Starts at one for the creator, who must call Release when done with it.
  ULONG references_ = 1;
};
#pragma GCC diagnostic pop

// The subclass's data: the texts, shared with every object handed out, so
// that one asked for before a run tells the description after it.
using TTextHolder = std::shared_ptr<TAccessibleText>;

// The window property that finds a window's texts again.
constexpr const wchar_t* kTextProperty = L"morvena.accessible-text";

// `data` is the holder Tell allocated. Messages other than the two handled here go on unchanged.
LRESULT CALLBACK AnswerForAssistiveTechnology(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR /*id*/, DWORD_PTR data) {
  auto* holder = reinterpret_cast<TTextHolder*>(data);
  // The object identifier is a 32-bit value, whatever the width of lParam.
  if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
    // Where the system's object cannot be made, the message falls through to DefSubclassProc and
    // the window answers as if it had not been told anything.
    IAccessible* standard = nullptr;
    if (SUCCEEDED(::CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&standard)))) {
      auto* object = new TAccessibleOverride(standard, *holder);
      const LRESULT result = ::LresultFromObject(__uuidof(IAccessible), wParam, object);
      // LresultFromObject holds a reference of its own for the client, so the creator's is dropped
      // here; without this the object would never end.
      object->Release();
      return result;
    }
  }
  // The last message a window gets. Subclass and property are removed before the holder is
  // deleted, so neither is left pointing to freed memory, and the message still goes on to the
  // window's own procedure.
  if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(window, AnswerForAssistiveTechnology, 0);
    ::RemovePropW(window, kTextProperty);
    delete holder;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

void Tell(HWND window, TAccessibleText text) {
  // Subclass data and window property carry one raw pointer each, hence a shared_ptr that is
  // itself on the heap.
  auto* holder = new TTextHolder(std::make_shared<TAccessibleText>(std::move(text)));
  // The property is set only once the subclass has the holder. If that fails, the window keeps the
  // system's texts and a later retelling finds no property and does nothing.
  if (::SetWindowSubclass(window, AnswerForAssistiveTechnology, 0, reinterpret_cast<DWORD_PTR>(holder)) == FALSE) {
    delete holder;
    return;
  }
  ::SetPropW(window, kTextProperty, holder);
}

}  // namespace

void TellAssistiveTechnology(HWND window, const std::string& name, const std::string& description,
                             std::optional<long> role) {
  Tell(window, {WideOf(name), WideOf(description), role});
}

void RetellAssistiveTechnology(HWND window, const std::string& name, const std::string& description) {
  auto* holder = static_cast<TTextHolder*>(::GetPropW(window, kTextProperty));
  if (holder == nullptr) return;
  const std::wstring newName = WideOf(name);
  // The new text is stored before its event goes out, since a listener may ask for it at once. An
  // unchanged name raises no event; the description's is raised each time.
  if ((*holder)->name != newName) {
    (*holder)->name = newName;
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
  }
  (*holder)->description = WideOf(description);
  ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void NameForAssistiveTechnology(const TForm1& form) {
  const auto fields = form.Fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The index serves as the TField too, so Fields() must list the windows in the order of that
    // enumeration.
    const auto field = static_cast<TField>(i);
    Tell(fields[i], {WideOf(FieldSpokenName(field)), WideOf(FieldDescription(field)), std::nullopt});
  }
  // With the name left empty the form keeps its own title as its name.
  Tell(form.Handle(), {L"", WideOf(ControlNamed("Label9").caption), std::nullopt});
  Tell(form.Image1(), {WideOf(kPlotName), WideOf(DescribeNoRun()), ROLE_SYSTEM_CHART});
}

// Works only after NameForAssistiveTechnology has told the surface; before that the call has no
// effect.
void DescribeSurface(HWND image, const std::string& description) {
  RetellAssistiveTechnology(image, kPlotName, description);
}

}  // namespace morvena::win
