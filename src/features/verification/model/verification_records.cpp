/*
 * Converts the verification records between JSON and C++ structs. Reading goes through member,
 * which makes an absent key look like a null, so a partial answer still yields a record with unset
 * fields. Writing goes through textValue and optionalValue, which turn unset fields into null. The
 * two request bodies are only written, and the bank one leaves out most unset keys instead.
 */
#include "features/verification/model/verification_records.h"

namespace mirvex {

namespace {

json::value textValue(const std::optional<QString>& text)
{
    if (!text)
        return nullptr;
    // The named byte array has to stay alive while the string view reads from it; a view into a
    // temporary would dangle. An empty text becomes "", not null.
    const QByteArray utf8 = text->toUtf8();
    return json::string(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

template <class T> json::value optionalValue(const std::optional<T>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

const json::value& member(const json::object& o, const char* key)
{
    // One shared null value lets the function return a reference in both cases without copying. A
    // found value belongs to the object passed in, so the reference must not outlive that object.
    static const json::value none;
    const auto it = o.find(key);
    return it == o.end() ? none : it->value();
}

} // namespace

KYCResponse KYCResponse::fromJson(const json::object& o)
{
    return KYCResponse{BaseModel::getByType<QString>(member(o, "url"))};
}

json::object KYCResponse::toJson() const
{
    return json::object{{"url", textValue(url)}};
}

PluginSetting PluginSetting::fromJson(const json::value& v)
{
    // A setting that is absent or not an object gives a record with all four fields unset.
    if (!v.is_object())
        return {};
    const json::object& o = v.as_object();
    return PluginSetting{
        BaseModel::getByType<QString>(member(o, "type")), BaseModel::getByType<QString>(member(o, "value")),
        BaseModel::getByType<bool>(member(o, "required")), BaseModel::getByType<QString>(member(o, "description"))};
}

json::object PluginSetting::toJson() const
{
    return json::object{{"type", textValue(type)},
                        {"value", textValue(value)},
                        {"required", optionalValue(required)},
                        {"description", textValue(description)}};
}

MatiMetaResponse MatiMetaResponse::fromJson(const json::object& o)
{
    MatiMetaResponse r;
    r.version = BaseModel::getByType<qint64>(member(o, "version"));
    r.name = BaseModel::getByType<QString>(member(o, "name"));
    r.enabled = BaseModel::getByType<bool>(member(o, "enabled"));
    r.author = BaseModel::getByType<QString>(member(o, "author"));
    r.bio = BaseModel::getByType<QString>(member(o, "bio"));
    r.description = BaseModel::getByType<QString>(member(o, "description"));
    // These four fields are kept as raw JSON whatever their type, and are null when the key is
    // absent.
    r.documentation = member(o, "documentation");
    r.logo = member(o, "logo");
    r.icon = member(o, "icon");
    r.url = member(o, "url");
    // Only the two settings used here are taken from "public_meta"; when it is not an object both
    // keep their unset defaults. toJson rebuilds the object from these two, so its other keys do
    // not survive a round trip.
    const json::value& meta = member(o, "public_meta");
    if (meta.is_object()) {
        r.flowId = PluginSetting::fromJson(member(meta.as_object(), "flow_id"));
        r.clientId = PluginSetting::fromJson(member(meta.as_object(), "client_id"));
    }
    // Entries that are not objects are dropped and the rest keep their order. Anything but an
    // array leaves the list empty, which toJson writes as [].
    if (const json::value& views = member(o, "web_view"); views.is_array()) {
        for (const json::value& view : views.as_array())
            if (view.is_object())
                r.webView.push_back(view);
    }
    r.type = BaseModel::getByType<QString>(member(o, "type"));
    r.createdAt = BaseModel::getByType<QDateTime>(member(o, "created_at"));
    r.updatedAt = BaseModel::getByType<QDateTime>(member(o, "updated_at"));
    r.enabledAdminView = BaseModel::getByType<bool>(member(o, "enabled_admin_view"));
    return r;
}

json::object MatiMetaResponse::toJson() const
{
    return json::object{
        {"version", optionalValue(version)},
        {"name", textValue(name)},
        {"enabled", optionalValue(enabled)},
        {"author", textValue(author)},
        {"bio", textValue(bio)},
        {"description", textValue(description)},
        {"documentation", documentation},
        {"logo", logo},
        {"icon", icon},
        {"url", url},
        {"public_meta", json::object{{"flow_id", flowId.toJson()}, {"client_id", clientId.toJson()}}},
        {"web_view", webView},
        {"type", textValue(type)},
        {"created_at", BaseModel::primitiveToJson(createdAt)},
        {"updated_at", BaseModel::primitiveToJson(updatedAt)},
        {"enabled_admin_view", optionalValue(enabledAdminView)},
    };
}

json::object VerifySMSCodeRequest::toJson() const
{
    return json::object{{"phone", textValue(phone)}, {"code", textValue(code)}};
}

// An optional key is left out when unset but written as "" when set to an empty text. With an
// empty bankName and cardNumber "12" as the only other field, the body is {"bank_name": null,
// "card_number": "12"}.
json::object VerifyBankRequest::toJson() const
{
    json::object o;
    if (note)
        o["note"] = textValue(note);
    o["bank_name"] = bankName && !bankName->isEmpty() ? textValue(bankName) : json::value(nullptr);
    if (accountName)
        o["account_name"] = textValue(accountName);
    if (accountNumber)
        o["account_number"] = textValue(accountNumber);
    if (cardNumber)
        o["card_number"] = textValue(cardNumber);
    if (shabaNumber)
        o["shaba_number"] = textValue(shabaNumber);
    return o;
}

} // namespace mirvex
