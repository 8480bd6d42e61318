// Functions the cloud backend's tests call (and the app started against the emulators): one
// tells who called, one always fails, solving answers the signed-in student only, and the
// streamed proxy tells, as a server-sent event, whose ID token came with the request; live quiz
// and flashcard generation write their documents into the document emulator; the account and
// device registrations take the app's input and write nothing the app reads.
"use strict";

const admin = require("firebase-admin");
const functions = require("firebase-functions/v1");

admin.initializeApp();

exports.whoami = functions.https.onCall((data, context) => ({
  uid: context.auth ? context.auth.uid : null,
  email: context.auth ? context.auth.token.email || null : null,
  echo: data,
}));

exports.fails = functions.https.onCall(() => {
  throw new functions.https.HttpsError("failed-precondition", "This function always fails.", { why: "test" });
});

// Solving, for the app started against the emulators: a labelled answer that names who asked,
// so it shows that the server saw the signed-in student.
exports.processAcademicText = functions.https.onCall((data, context) => {
  if (!context.auth) {
    throw new functions.https.HttpsError("unauthenticated", "Sign in to solve.");
  }
  const asked = String((data && (data.prompt || data.text)) || "").slice(0, 200);
  return `Content: ${asked} Title: Answered by the emulator Subject: Test ` +
    `Detailed Answer: The functions emulator saw the student ${context.auth.uid}. ` +
    `Final Answer: solved for ${context.auth.token.email || context.auth.uid}`;
});

// The registrations: what the real service does with them is its own (it writes nothing the app
// reads), so the stand-ins only hold the app to the input it sends and refuse anything else.
function signedIn(context) {
  if (!context.auth) {
    throw new functions.https.HttpsError("unauthenticated", "Sign in first.");
  }
  return context.auth.uid;
}

function refuseUnless(sound, what) {
  if (!sound) throw new functions.https.HttpsError("invalid-argument", `Expected ${what}.`);
}

exports.addUser = functions.https.onCall((data, context) => {
  const uid = signedIn(context);
  refuseUnless(data && data.user_id === uid, "user_id, the caller's uid");
  const subscriptions = data.subscriptions;
  refuseUnless(Array.isArray(subscriptions) && subscriptions.length > 0 &&
    subscriptions.every((s) => s && typeof s.type === "string" && typeof s.token === "string" && s.token),
  "subscriptions, a list of {type, token}");
  return null;
});

exports.addFcmToken = functions.https.onCall((data, context) => {
  const uid = signedIn(context);
  refuseUnless(data && data.userDocPath === `users/${uid}`, "userDocPath, the caller's user document");
  refuseUnless(typeof data.fcmToken === "string" && data.fcmToken, "fcmToken");
  refuseUnless(typeof data.deviceType === "string" && data.deviceType, "deviceType");
  return null;
});

exports.ffPrivateApiCallV2 = functions.https.onRequest(async (req, res) => {
  const header = req.get("authorization") || "";
  let uid = null;
  if (header.startsWith("Bearer ")) {
    try {
      uid = (await admin.auth().verifyIdToken(header.slice("Bearer ".length))).uid;
    } catch (error) {
      uid = null;
    }
  }
  res.set("content-type", "text/event-stream");
  res.write(`data: ${JSON.stringify({ uid, callName: req.body && req.body.data ? req.body.data.callName : null })}\n\n`);
  res.end();
});

// Live generation, as the real functions do it: the generation document ("Quizzes" for a quiz,
// "flashcards" for a set of cards) gets its owner ("uid", "userRef" to users/<uid>), its
// "timeCreated" (the server's time), its details and target, then its items one by one, then
// "done"; the owner and the time are what the Library and the recent activity list it by. The
// document emulator is the one FIRESTORE_EMULATOR_HOST names. A test paces it with the document
// liveGates/<uid> ({allowed: n}): item n is written only once n are allowed; without that
// document the items follow each other a moment apart, as a model streams them.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A loaded machine may take minutes over a test's steps: the gate and the function wait as long
// as the page's call does, not the default minute.
const kLiveSeconds = 540;

async function mayWrite(gate, n, until) {
  while (Date.now() < until) {
    const held = await gate.get();
    if (!held.exists) return sleep(300);
    if (Number(held.get("allowed")) >= n) return;
    await sleep(50);
  }
  throw new functions.https.HttpsError("deadline-exceeded", "The test never let the item through.");
}

// The generator's set opens with its title and subject, as a quiz's details do.
const kCardsHead = "Title: Cards by the emulator\nSubject: Test\n";

// What each kind writes: its collection, its details and the fields after n items.
const kinds = {
  quiz: {
    collection: "Quizzes",
    details: { fullQuizzesDetails: "Title: Written by the emulator\nSubject: Test", quizScheme: [] },
    items: (n) => ({
      quizScheme: Array.from({ length: n }, (_, i) => ({
        question: `Question ${i + 1}`,
        options: ["right", "wrong"],
        correctIndex: 0,
      })),
    }),
  },
  cards: {
    collection: "flashcards",
    details: { fullCardDetails: kCardsHead },
    items: (n) => {
      const numbers = Array.from({ length: n }, (_, i) => i + 1);
      return {
        fullCardDetails:
          kCardsHead + "Questions\n" + numbers.map((i) => `[Card ${i}]`).join("\n") +
          "\nAnswers\n" + numbers.map((i) => `{Answer ${i}}`).join("\n"),
      };
    },
  },
};

function liveGeneration(kind) {
  return functions.runWith({ timeoutSeconds: kLiveSeconds }).https.onCall(async (data, context) => {
    const until = Date.now() + (kLiveSeconds - 10) * 1000;
    if (!context.auth) {
      throw new functions.https.HttpsError("unauthenticated", "Sign in to generate.");
    }
    const docId = String((data && data.docId) || "");
    if (!/^[A-Za-z0-9_-]{1,64}$/.test(docId)) {
      throw new functions.https.HttpsError("invalid-argument", "A document id is needed.");
    }
    const count = Math.min(Math.max(Math.trunc(Number(data.count)) || 5, 1), 20);
    const db = admin.firestore();
    const uid = context.auth.uid;
    const doc = db.collection(kind.collection).doc(docId);
    const gate = db.collection("liveGates").doc(uid);
    await doc.set({
      uid,
      userRef: db.collection("users").doc(uid),
      timeCreated: admin.firestore.FieldValue.serverTimestamp(),
      live: { status: "writing", target: count },
      ...kind.details,
    });
    for (let n = 1; n <= count; ++n) {
      await mayWrite(gate, n, until);
      await doc.update(kind.items(n));
    }
    await doc.update({ live: { status: "done", target: count } });
    return { ok: true };
  });
}

exports.liveQuiz = liveGeneration(kinds.quiz);
exports.liveFlashcards = liveGeneration(kinds.cards);
