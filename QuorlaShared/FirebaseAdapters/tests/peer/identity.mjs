// Fake of the identity service's REST endpoints ("accounts:signUp", "accounts:signInWithIdp",
// "accounts:lookup", "accounts:revokeToken" and the secure-token "token") for one API key, and of
// Google's OAuth token endpoint ("/google/token", which takes no API key). It keeps
// users with their linked federated identities, ID tokens and refresh tokens. Provider tokens are
// unsigned JWTs or JSON claims texts; their "sub" claim is the federated identity. Errors come in
// the service's shape {"error": {"code", "message", "errors": [{"message", "reason", "domain"}]}}.
import { randomUUID } from "node:crypto";

const kExpiresIn = "3600";

function serviceError(code, message, reason = "invalid") {
  return {
    status: code,
    body: { error: { code, message, errors: [{ message, reason, domain: "global" }] } },
  };
}

// The claims of a provider token: an unsigned JWT's payload, or the text itself as JSON.
function providerClaims(token) {
  try {
    const parts = token.split(".");
    const text = parts.length === 3 ? Buffer.from(parts[1], "base64url").toString() : token;
    return JSON.parse(text);
  } catch {
    return null;
  }
}

export class IdentityService {
  constructor(apiKey) {
    this.apiKey = apiKey;
    this.users = new Map(); // uid -> {uid, providers: [{providerId, federatedId}]}
    this.idTokens = new Map(); // ID token -> uid
    this.refreshTokens = new Map(); // refresh token -> uid
  }

  tokensFor(uid) {
    const idToken = `idt-${randomUUID()}`;
    const refreshToken = `rt-${randomUUID()}`;
    this.idTokens.set(idToken, uid);
    this.refreshTokens.set(refreshToken, uid);
    return { idToken, refreshToken };
  }

  newUser() {
    const uid = `user-${randomUUID().slice(0, 8)}`;
    this.users.set(uid, { uid, providers: [] });
    return uid;
  }

  ownerOf(providerId, federatedId) {
    for (const user of this.users.values()) {
      if (user.providers.some((p) => p.providerId === providerId && p.federatedId === federatedId)) {
        return user.uid;
      }
    }
    return undefined;
  }

  // Answers {status, body} for a POST to `path` with the parsed `query` and the body text.
  answer(path, query, text) {
    if (path === "/google/token") {
      return this.googleToken(new URLSearchParams(text));
    }
    if (query.get("key") !== this.apiKey) {
      return {
        status: 400,
        body: {
          error: {
            code: 400,
            message: "API key not valid. Please pass a valid API key.",
            errors: [
              { message: "API key not valid. Please pass a valid API key.", domain: "global", reason: "badRequest" },
            ],
            status: "INVALID_ARGUMENT",
            details: [{ reason: "API_KEY_INVALID", domain: "googleapis.com" }],
          },
        },
      };
    }
    switch (path) {
      case "/v1/accounts:signUp":
        return this.signUp();
      case "/v1/accounts:signInWithIdp":
        return this.signInWithIdp(JSON.parse(text));
      case "/v1/accounts:lookup":
        return this.lookup(JSON.parse(text));
      case "/v2/accounts:revokeToken":
        return this.revokeToken(JSON.parse(text));
      case "/v1/token":
        return this.refresh(new URLSearchParams(text));
      default:
        return serviceError(404, "NOT_FOUND");
    }
  }

  signUp() {
    const uid = this.newUser();
    return { status: 200, body: { kind: "identitytoolkit#SignupNewUserResponse", localId: uid, expiresIn: kExpiresIn, ...this.tokensFor(uid) } };
  }

  signInWithIdp(request) {
    const form = new URLSearchParams(request.postBody ?? "");
    const providerId = form.get("providerId");
    const providerToken = form.get("id_token") ?? request.pendingToken;
    const claims = providerToken ? providerClaims(providerToken) : null;
    if (!providerId || !claims?.sub) {
      return serviceError(400, "INVALID_IDP_RESPONSE : the provider token does not read");
    }
    const federatedId = String(claims.sub);
    const owner = this.ownerOf(providerId, federatedId);
    let uid;
    if (request.idToken !== undefined) {
      uid = this.idTokens.get(request.idToken);
      if (!uid) {
        return serviceError(400, "INVALID_ID_TOKEN");
      }
      if (owner && owner !== uid) {
        return {
          status: 200,
          body: {
            errorMessage: "FEDERATED_USER_ID_ALREADY_LINKED",
            providerId,
            federatedId,
            oauthIdToken: providerToken,
            ...(form.get("access_token") ? { oauthAccessToken: form.get("access_token") } : {}),
          },
        };
      }
      if (!owner) {
        this.users.get(uid).providers.push({ providerId, federatedId });
      }
    } else {
      uid = owner ?? this.newUser();
      if (!owner) {
        this.users.get(uid).providers.push({ providerId, federatedId });
      }
    }
    // As the service does: the provider's name of the user, when its token gives one.
    const named = typeof claims.name === "string" && claims.name !== "" ? { displayName: claims.name } : {};
    return { status: 200, body: { providerId, federatedId, localId: uid, expiresIn: kExpiresIn, ...named, ...this.tokensFor(uid) } };
  }

  lookup(request) {
    const uid = this.idTokens.get(request.idToken);
    if (!uid || !this.users.has(uid)) {
      return serviceError(400, "INVALID_ID_TOKEN");
    }
    const user = this.users.get(uid);
    return { status: 200, body: { users: [{ localId: uid, providerUserInfo: user.providers.map((p) => ({ ...p })) }] } };
  }

  revokeToken(request) {
    if (!this.idTokens.has(request.idToken)) {
      return serviceError(400, "INVALID_ID_TOKEN");
    }
    return { status: 200, body: {} };
  }

  // Exchanges any authorization code for Google's tokens; the identity token's "sub" is the code,
  // so a test chooses the federated identity by the code its browser hands back.
  googleToken(form) {
    const code = form.get("code");
    if (form.get("grant_type") !== "authorization_code" || !code || !form.get("code_verifier")) {
      return { status: 400, body: { error: "invalid_grant" } };
    }
    return {
      status: 200,
      body: { id_token: JSON.stringify({ sub: code }), access_token: `gat-${code}`, token_type: "Bearer", expires_in: 3599 },
    };
  }

  refresh(form) {
    const uid = this.refreshTokens.get(form.get("refresh_token"));
    if (form.get("grant_type") !== "refresh_token" || !uid) {
      return serviceError(400, "INVALID_REFRESH_TOKEN");
    }
    if (!this.users.has(uid)) {
      return serviceError(400, "USER_NOT_FOUND");
    }
    const { idToken, refreshToken } = this.tokensFor(uid);
    return {
      status: 200,
      body: { access_token: idToken, expires_in: kExpiresIn, token_type: "Bearer", refresh_token: refreshToken, id_token: idToken, user_id: uid, project_id: "quorla-test" },
    };
  }
}
