/*
 * Encrypts and decrypts byte vectors with OpenSSL's DES-CBC. Both public functions go through Run,
 * which checks key and IV sizes, starts a fresh cipher context and joins the output of the update
 * and final steps. The cipher description comes from a process-wide holder, while the working
 * context belongs to a single call, so no chaining state passes from one message to the next.
 */
#include "engine/crypto/DesCbc.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>

namespace eng::crypto {
namespace {

// One private context for the whole process, made on first use and kept until exit.
struct LegacyContext {
    OSSL_LIB_CTX* context = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* standard = nullptr;
    EVP_CIPHER* cipher = nullptr;

    // A failed step returns early and leaves cipher null, which Cipher turns into an exception.
    // The default provider is loaded by name because OpenSSL stops loading it automatically once
    // another provider is loaded explicitly.
    LegacyContext() {
        context = OSSL_LIB_CTX_new();
        if (!context) return;
        legacy = OSSL_PROVIDER_load(context, "legacy");
        standard = OSSL_PROVIDER_load(context, "default");
        if (!legacy || !standard) return;
        cipher = EVP_CIPHER_fetch(context, "DES-CBC", nullptr);
    }
    // Releases in reverse order of creation: the cipher before its providers, and the context they
    // live in last.
    ~LegacyContext() {
        EVP_CIPHER_free(cipher);
        if (standard) OSSL_PROVIDER_unload(standard);
        if (legacy) OSSL_PROVIDER_unload(legacy);
        OSSL_LIB_CTX_free(context);
    }
};

const EVP_CIPHER& Cipher() {
    // Initialised once, even with concurrent first calls. A failed load is kept as well, so later
    // calls throw without trying again.
    static LegacyContext legacy;
    if (!legacy.cipher)
        throw CryptographicException("DES-CBC is not available: OpenSSL's legacy provider did not load");
    return *legacy.cipher;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::vector<uint8_t> Run(const std::vector<uint8_t>& input, const std::vector<uint8_t>& key,
                         const std::vector<uint8_t>& iv, bool encrypt) {
    if (key.size() != 8) throw std::invalid_argument("Specified key is not a valid size for this algorithm.");
    if (iv.size() != 8)
        throw std::invalid_argument(
            "Specified initialization vector (IV) does not match the block size for this algorithm.");
    // The smart pointer frees the context on the throwing paths below as well.
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), &Cipher(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        throw CryptographicException("DES-CBC could not start");
    // Leaves room for the padding block: 8 bytes of plain text become 16, and 5 become 8.
    std::vector<uint8_t> out(input.size() + 16);
    int written = 0, final = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptographicException("DES-CBC failed");
    // The final step writes after the bytes already produced. When decrypting, this is where the
    // padding is checked and removed, so a failure here gets its own message.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &final) != 1)
        throw CryptographicException(encrypt ? "DES-CBC failed" : "Padding is invalid and cannot be removed.");
    // Trims the spare room to the bytes actually written.
    out.resize(static_cast<size_t>(written + final));
    return out;
}

}  // namespace

std::vector<uint8_t> DesCbcEncrypt(const std::vector<uint8_t>& plain, const std::vector<uint8_t>& key,
                                   const std::vector<uint8_t>& iv) {
    return Run(plain, key, iv, true);
}

std::vector<uint8_t> DesCbcDecrypt(const std::vector<uint8_t>& cipher, const std::vector<uint8_t>& key,
                                   const std::vector<uint8_t>& iv) {
    // Padded output is at least one whole 8-byte block, so an empty or uneven length is refused
    // before OpenSSL is called.
    if (cipher.empty() || cipher.size() % 8 != 0)
        throw CryptographicException("Length of the data to decrypt is invalid.");
    return Run(cipher, key, iv, false);
}

}  // namespace eng::crypto
