// Functions the cloud backend's tests call (and the app started against the emulators): one
// tells who called, one always fails, solving answers the signed-in student only, and the
// streamed proxy tells, as a server-sent event, whose ID token came with the request.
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
